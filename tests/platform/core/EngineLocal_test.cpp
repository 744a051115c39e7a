#include "platform/core/EngineLocal.h"

#include <gtest/gtest.h>

#include <optional>

using namespace eng;

namespace {

struct MadeWithEngine {
    explicit MadeWithEngine(Engine&) { ++alive; }
    ~MadeWithEngine() { --alive; }
    MadeWithEngine(const MadeWithEngine&) = delete;
    MadeWithEngine& operator=(const MadeWithEngine&) = delete;
    int value = 0;
    static inline int alive = 0;
};

TEST(EngineLocal, OneInstancePerEngineGoneWithItsEngine) {
    std::optional<Engine> e;
    e.emplace();
    EXPECT_EQ(EngineLocal<MadeWithEngine>::find(*e), nullptr);
    EngineLocal<MadeWithEngine>::of(*e).value = 7;
    EXPECT_EQ(EngineLocal<MadeWithEngine>::of(*e).value, 7);
    {
        Engine other;
        EXPECT_EQ(EngineLocal<MadeWithEngine>::of(other).value, 0) << "each engine has its own";
        EXPECT_EQ(MadeWithEngine::alive, 2);
    }
    EXPECT_EQ(MadeWithEngine::alive, 1);
    Engine* first = &*e;
    e.reset();
    EXPECT_EQ(MadeWithEngine::alive, 0);
    // A new engine in the same storage must not inherit the old state.
    e.emplace();
    ASSERT_EQ(&*e, first);
    EXPECT_EQ(EngineLocal<MadeWithEngine>::find(*e), nullptr);
    EXPECT_EQ(EngineLocal<MadeWithEngine>::of(*e).value, 0);
}

struct MadeEmpty {
    int frames = 0;
    static inline int alive = 0;
    MadeEmpty() { ++alive; }
    ~MadeEmpty() { --alive; }
};

MadeEmpty& madeEmptyOf(Engine& e) {
    return EngineLocal<MadeEmpty>::get(e, [](Engine& en, MadeEmpty& c) { en.lateHooks().add([&c] { ++c.frames; }); });
}

TEST(EngineLocal, StateIsPerEngineInstalledOnceAndDiesWithItsEngine) {
    {
        Engine a;
        Engine b;
        a.makeCurrent();
        MadeEmpty& ca = madeEmptyOf(a);
        EXPECT_EQ(&madeEmptyOf(a), &ca) << "created once";
        EXPECT_EQ(EngineLocal<MadeEmpty>::find(b), nullptr);
        a.step(1 / 60.f);
        a.step(1 / 60.f);
        EXPECT_EQ(ca.frames, 2) << "the install hook was added once";
        EXPECT_EQ(MadeEmpty::alive, 1);
        a.quit();  // quitting runs the hooks but keeps the state
        EXPECT_EQ(EngineLocal<MadeEmpty>::find(a), &ca);
    }
    EXPECT_EQ(MadeEmpty::alive, 0);
    // A new engine, possibly at the same address, starts afresh.
    Engine c;
    c.makeCurrent();
    EXPECT_EQ(EngineLocal<MadeEmpty>::find(c), nullptr);
    EXPECT_EQ(madeEmptyOf(c).frames, 0);
}

}  // namespace
