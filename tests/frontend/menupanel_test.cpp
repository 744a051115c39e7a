/*
 * Follows the main panel as it is hidden and shown again, and checks that the light, snow and sky
 * go and return with it.
 */
#include "frontend/menupanel.h"

#include "MenuFixture.h"

namespace {

using fetest::SceneTest;

class BackdropTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        load("MainMenu");
    }
};

TEST_F(BackdropTest, TheMainPanelBringsItsLightSnowAndSkyAndTakesThemAway) {
    EXPECT_TRUE(active("Directional Light"));
    EXPECT_TRUE(active("Snow"));
    EXPECT_EQ(game::sceneSky(), "sky_menu");
    EXPECT_TRUE(active("Environment"));
    press("WeaponsButton");
    EXPECT_FALSE(active("Directional Light"));
    EXPECT_FALSE(active("Snow"));
    EXPECT_FALSE(active("Environment"));
    EXPECT_EQ(game::sceneSky(), "");
    press("WeaponBackButton");
    EXPECT_TRUE(active("Directional Light"));
    EXPECT_TRUE(active("Snow"));
    EXPECT_EQ(game::sceneSky(), "sky_menu");
    // Leaving the panel switched the environment off, and coming back does not undo that, unlike
    // the other three.
    EXPECT_FALSE(active("Environment")) << "the environment is only ever switched off";
}

}  // namespace
