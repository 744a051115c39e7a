/*
 * Steps a panel's star sequence frame by frame and compares which stars are on, as a string such
 * as "*..", with the expected timing. build prepares the panel while it is inactive and then
 * enables it, which starts the sequence, so frame counts begin at that point. The tests cover a
 * full run, replay, a reset midway, a list shorter than the count, and the static controller
 * reference.
 */
#include "effects/starsAnim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectsFixture.h"

namespace {

using game::effects::starsAnim;

class StarsAnimTest : public effects_test::EffectsTest {
  protected:
    // A panel with `count` hidden stars and the sequence on it, `delay` = 4 frames.
    starsAnim& build(int count = 3) {
        panel = &object("Stars");
        // Kept off until the delay and the star list are set, so the sequence can't start half
        // configured.
        panel->SetActive(false);
        for (int i = 0; i < count; ++i) {
            auto& star = object(("Star" + std::to_string(i)).c_str(), panel);
            star.SetActive(false);
            stars.push_back(&star);
        }
        auto& anim = panel->AddComponent<starsAnim>([&](starsAnim& a) {
            a.delay = 4 * kDt;
            for (auto* s : stars) a.starFX.push_back(s);
        });
        panel->SetActive(true);
        return anim;
    }
    // One character per star in list order, read from the star's own active flag, so the panel's
    // state doesn't affect it.
    std::string shown() const {
        std::string s;
        for (auto* star : stars) s += star->activeSelf() ? '*' : '.';
        return s;
    }
    eng::GameObject* panel = nullptr;
    std::vector<eng::GameObject*> stars;
};

TEST_F(StarsAnimTest, StarsAppearOneDelayApartAndTheSequenceEndsAfterTheLast) {
    auto& anim = build();
    // build doesn't set this count, so 3 is the default. The end therefore comes at frame 4 * (3 +
    // 1) = 16, one delay after the last star.
    EXPECT_EQ(anim.ea, 3);
    // Frames are counted from the panel being enabled; the delay is 4 frames.
    const struct {
        int frame;
        const char* stars;
        bool end;
    } table[] = {{3, "...", false},  {4, "*..", false},  {7, "*..", false}, {8, "**.", false},
                 {12, "***", false}, {15, "***", false}, {16, "***", true}, {40, "***", true}};
    int done = 0;
    for (const auto& row : table) {
        // Rows hold absolute frames, so only the difference is run: going from row 4 to row 7
        // steps three frames.
        frames(row.frame - done);
        done = row.frame;
        EXPECT_EQ(shown(), row.stars) << "frame " << row.frame;
        EXPECT_EQ(anim.isEnd, row.end) << "frame " << row.frame;
    }
    EXPECT_EQ(anim.currentEa, 0);
    EXPECT_FLOAT_EQ(anim.currentDelay, anim.delay);
}

TEST_F(StarsAnimTest, ReenablingReplaysFromTheFirstStarAndLeavesTheOthersOn) {
    auto& anim = build();
    frames(16);
    ASSERT_TRUE(anim.isEnd);
    panel->SetActive(false);
    panel->SetActive(true);
    // Enabling hides just the first star; the other two stay on from the previous run, so the
    // string is full again after one delay.
    EXPECT_EQ(shown(), ".**");
    EXPECT_FALSE(anim.isEnd);
    frames(4);
    EXPECT_EQ(shown(), "***");
    frames(12);
    EXPECT_TRUE(anim.isEnd);
}

TEST_F(StarsAnimTest, ResetMidwayRestartsTheTiming) {
    auto& anim = build();
    // Stops two frames into the second delay. If Reset kept that progress, the first star would
    // return after two frames instead of four.
    frames(6);
    EXPECT_EQ(shown(), "*..");
    anim.Reset();
    EXPECT_EQ(shown(), "...");
    EXPECT_EQ(anim.currentEa, 0);
    frames(3);
    EXPECT_EQ(shown(), "...");
    frames(1);
    EXPECT_EQ(shown(), "*..");
    frames(12);
    EXPECT_TRUE(anim.isEnd);
}

TEST_F(StarsAnimTest, FewerStarsThanTheCountStillEndOnTime) {
    // The count stays 3 with two stars in the list: the third step shows nothing but still takes
    // its four frames, so the end remains at frame 16.
    auto& anim = build(2);
    frames(15);
    EXPECT_EQ(shown(), "**");
    EXPECT_FALSE(anim.isEnd);
    frames(1);
    EXPECT_TRUE(anim.isEnd);
}

TEST_F(StarsAnimTest, TheControllerIsTheInstanceEnabledLast) {
    auto& first = build();
    EXPECT_EQ(starsAnim::myStarFxController.get(), &first);
    // This object is active, so adding the component enables it at once and it takes over the
    // reference.
    auto& other = object("OtherStars").AddComponent<starsAnim>();
    EXPECT_EQ(starsAnim::myStarFxController.get(), &other);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(starsAnim::myStarFxController.get(), &first);
    e.destroy(*panel);
    frames(1);
    // The reference goes empty instead of falling back to the other instance, which still exists.
    EXPECT_EQ(starsAnim::myStarFxController.get(), nullptr);
}

}  // namespace
