// The visual behaviours as the scenes place them, in the scenes the game builds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/Lightflicker.h"
#include "effects/limitFramerate.h"
#include "effects/starsAnim.h"
#include "effects/watermove.h"
#include "mission/MissionFixture.h"
#include "platform/render/Renderer.h"

namespace {

using missiontest::MissionTest;

class SceneVisuals : public MissionTest {
  protected:
    // Which of the completion stars show, left to right.
    std::string stars() {
        std::string s;
        // "*.." therefore means that only the left star is active.
        for (const char* name : {"StarLeft", "StarMiddle", "StarRight"}) s += active(name) ? '*' : '.';
        return s;
    }
};

TEST_F(SceneVisuals, TheStartupSceneCapsTheFrameRate) {
    // Starting from -1 proves that the 60 read below was set by the loaded scene and not left over
    // from before.
    e.time().targetFrameRate = -1;
    e.loadSceneNow(game::kStartupSceneName);
    frame();
    ASSERT_NE(e.findObjectOfType<game::effects::limitFramerate>(), nullptr);
    EXPECT_EQ(e.time().targetFrameRate, 60);
}

TEST_F(SceneVisuals, EveryModeHasAFlickeringLampAndTheCityModesScrollingWater) {
    const struct {
        int mode;
        bool water;
    } table[] = {{1, false}, {2, true}, {3, true}};
    for (const auto& row : table) {
        start(row.mode, 0);
        auto* flicker = e.findObjectOfType<game::effects::Lightflicker>();
        ASSERT_NE(flicker, nullptr) << row.mode;
        ASSERT_TRUE(flicker->mylight) << row.mode;
        EXPECT_TRUE(active("VantageLamp")) << row.mode;
        // Sampled before a second of play, so that a lamp whose intensity stands still fails the
        // comparison.
        const float before = flicker->mylight->intensity;
        run(1.f);
        EXPECT_NE(flicker->mylight->intensity, before) << row.mode;
        EXPECT_LT(eng::distance(flicker->transform().position(), gc().player->transform().position()), 6.f)
            << row.mode;
        // Beside the player, not standing in the view ahead: well outside the camera's half-angle.
        const auto& cam = gc().player->transform();
        // The angle is judged on the ground plane, so the lamp's height does not count. A smaller
        // cosine means a wider angle: cos 75° is about 0.26, so a lamp straight ahead (1) fails,
        // while one directly to the side (0) or behind (negative) passes.
        const eng::Vec3 to = flicker->transform().position() - cam.position();
        const eng::Vec3 ahead = cam.forward();
        const float cosine = (to.x * ahead.x + to.z * ahead.z) / std::hypot(to.x, to.z);
        EXPECT_LT(cosine, std::cos(75.f * 3.14159265f / 180.f)) << row.mode << ": the lamp is in the view";

        auto* water = e.findObjectOfType<game::effects::watermove>();
        ASSERT_EQ(water != nullptr, row.water) << row.mode;
        if (water) {
            auto* r = water->gameObject().GetComponent<eng::render::Renderer>();
            ASSERT_NE(r, nullptr);
            // The scrolling shows as a texture offset that has left zero during the second of play
            // above.
            EXPECT_NE(r->sharedMaterial()->mainTextureOffset().x, 0) << row.mode;
        }
    }
}

TEST_F(SceneVisuals, TheCompletionStarsAppearOneAfterAnother) {
    start(1, 7, 7);
    okWhenShown();
    run(0.5f);
    while (!livingEnemies().empty() && gc().outcome() == game::GameController::Outcome::None) killOne();
    runUntil([&] { return active("levelcomplete_stars"); }, 10);
    ASSERT_TRUE(active("levelcomplete_stars"));
    // Read as soon as the panel is seen active, before the first star is due.
    EXPECT_EQ(stars(), "...");
    EXPECT_FALSE(active("VantageLamp")) << "the lamp goes with the world behind the panel";
    // The three waits add up to about 0.4, 0.75 and 1.1 s after the panel appeared, and exactly
    // one more star must have come in at each reading. Changing the stars' delays means changing
    // these waits too.
    run(0.4f);
    EXPECT_EQ(stars(), "*..");
    run(0.35f);
    EXPECT_EQ(stars(), "**.");
    run(0.35f);
    EXPECT_EQ(stars(), "***");
    EXPECT_TRUE(game::effects::starsAnim::myStarFxController);
    // The controller still finds the coin effect where it looks for it, under the stars.
    runUntil([&] { return active("lvlComplete_nextbtn"); }, 10);
    EXPECT_TRUE(active("lvlComplete_nextbtn"));
    // Read again once the next button is up: the stars must stay on after their animation.
    EXPECT_EQ(stars(), "***");
}

}  // namespace
