/*
 * Runs an animator on a bare object, with its states given as data, and checks how it moves
 * between them as engine frames pass. Tests start a state with Play, let time run, and read back
 * the current state, its time and the history of changes.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/AllocationCounter.h"

using namespace eng;
using eng::anim::Animator;

namespace {

// The first state listed, idle, is the entry state. It loops; death is a one-shot of 0.5 s with no
// follower, and reload lasts 0.4 s and then hands over to idle.
struct AnimatorTest : ::testing::Test {
    Engine e;
    Animator* a = nullptr;
    void SetUp() override {
        e.makeCurrent();
        a = &e.createObject("body").AddComponent<Animator>([](Animator& x) {
            x.controllerName = "enemyIdleFiring";
            x.states = {{"idle", 1.f, true, ""}, {"death", 0.5f, false, ""}, {"reload", 0.4f, false, "idle"}};
        });
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame, as a product just under a whole number would
        // otherwise lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) e.step(1.f / 60.f);
    }
};

TEST_F(AnimatorTest, StartsInItsEntryStateWithUnsetParameters) {
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_FALSE(a->GetBool("isfiring"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.f);
    a->SetBool("isfiring", true);
    a->SetFloat("Speed", 2.5f);
    EXPECT_TRUE(a->GetBool("isfiring"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
}

TEST_F(AnimatorTest, OneShotStatesHoldOrHandOverWhenTheyEnd) {
    a->Play("reload");
    run(0.3f);
    EXPECT_EQ(a->currentState(), "reload");
    // 0.3 s and 0.2 s make 0.5 s, past the 0.4 s of reload.
    run(0.2f);
    EXPECT_EQ(a->currentState(), "idle");

    a->Play("death");
    run(2.f);
    EXPECT_EQ(a->currentState(), "death");
    EXPECT_GE(a->normalizedTime(), 1.f);
}

// The name walk is not among the listed states, yet it plays; the history begins with the entry
// state and records the replay too.
TEST_F(AnimatorTest, PlayingTheSameStateRestartsIt) {
    a->Play("walk");
    run(0.5f);
    a->Play("walk");
    EXPECT_FLOAT_EQ(a->stateTime(), 0.f);
    EXPECT_EQ(a->history(), (std::vector<std::string>{"idle", "walk", "walk"}));
}

TEST_F(AnimatorTest, AFullHistoryKeepsTheLatestChangesInOrderAndChangingAllocatesNothing) {
    // Names too long to be held inside a string, so that a new string would allocate.
    const std::string names[] = {"crouchAndReloadBehindCover", "standUpFromCoverSlowly", "walkAcrossTheRoof"};
    for (int i = 0; i < 100; ++i) a->Play(names[i % 3]);
    const auto& h = a->history();
    ASSERT_EQ(h.size(), 32u);
    // Of the 100 plays the last 32 remain: entry 0 is play 68, and 68 % 3 = 2 gives
    // walkAcrossTheRoof.
    for (size_t k = 0; k < h.size(); ++k) EXPECT_EQ(h[k], names[(100 - 32 + k) % 3]) << "entry " << k;

    // Counted only once the history is full, so that its growth to 32 entries is not included.
    const long before = testsupport::mallocCount();
    for (int i = 0; i < 30; ++i) a->Play(names[i % 3]);
    EXPECT_EQ(testsupport::mallocCount() - before, 0);
    EXPECT_EQ(a->currentState(), names[29 % 3]);
}

TEST_F(AnimatorTest, PlayByNameFromData) {
    EXPECT_TRUE(e.call(*a, "Play", Value(std::string("Running"))));
    EXPECT_EQ(a->currentState(), "Running");
}

}  // namespace
