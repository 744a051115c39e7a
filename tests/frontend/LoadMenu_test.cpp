/*
 * Follows the startup scene from the splash to the main menu, by way of the privacy agreement on a
 * first launch and straight to the loading panel once it has been accepted. Each stage lasts seven
 * seconds of game time, and the tests stop just before and just after each change. The stored
 * privacy value picks the route when the scene loads, so a test that sets it has to load the scene
 * again.
 */
#include "frontend/LoadMenu.h"

#include "MenuFixture.h"
#include "frontend/BarAnimator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Selectable.h"

namespace {

using fetest::SceneTest;

class LoadMenuTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        load("Startup");
    }
    std::string scene() const { return e.activeScene().name; }
};

TEST_F(LoadMenuTest, FirstLaunchShowsTheAgreementAfterTheSplashAndWaitsForAButton) {
    // The runs end at 6.9 s and 7.1 s, on either side of the splash's end.
    run(6.9f);
    EXPECT_FALSE(active("PrivacyPanel"));
    EXPECT_TRUE(active("Splash"));
    run(0.2f);
    EXPECT_TRUE(active("PrivacyPanel"));
    EXPECT_FALSE(active("LoadingPanel"));
    run(30);
    EXPECT_EQ(scene(), "Startup") << "nothing happens until the player answers";
    EXPECT_EQ(prefs().getInt("privacy"), 0);
}

TEST_F(LoadMenuTest, AgreeingStoresTheAcceptanceAndLoadsTheMenuSevenSecondsAfterTheTap) {
    run(7.1f);
    press("AgreeButton");
    EXPECT_EQ(prefs().getInt("privacy"), 1);
    EXPECT_EQ(prefs().getInt("rectset"), 1);
    EXPECT_TRUE(active("LoadingPanel"));
    run(6.8f);
    EXPECT_EQ(scene(), "Startup");
    run(0.3f);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(e.activeScene().buildIndex, 1);
}

TEST_F(LoadMenuTest, ClosingTheAgreementLoadsTheMenuButAsksAgainNextLaunch) {
    run(7.1f);
    press("CloseButton");
    run(7.1f);
    EXPECT_EQ(scene(), "MainMenu");
    // Closing stores no acceptance, which is why the second load shows the panel again.
    EXPECT_EQ(prefs().getInt("privacy"), 0);
    load("Startup");
    run(7.1f);
    EXPECT_TRUE(active("PrivacyPanel"));
}

TEST_F(LoadMenuTest, AfterAcceptanceTheLoadingPanelShowsAtSevenSecondsAtHalfSpeedAndTheMenuAtFourteen) {
    prefs().setInt("privacy", 1);
    load("Startup");
    auto& bar = *obj("ProgressBar").GetComponent<game::BarAnimator>();
    EXPECT_FLOAT_EQ(bar.speed, 1.f);
    run(7.05f);
    EXPECT_TRUE(active("LoadingPanel"));
    EXPECT_FALSE(active("PrivacyPanel"));
    EXPECT_FLOAT_EQ(bar.speed, 0.5f);
    EXPECT_EQ(prefs().getInt("rectset"), 1);
    // This reaches 13.95 s from the load, and the next run 14.15 s, so the change falls between
    // them.
    run(6.9f);
    EXPECT_EQ(scene(), "Startup");
    run(0.2f);
    EXPECT_EQ(scene(), "MainMenu");
}

// The stripe, the bar and the percentage run once over the loading panel's seven seconds, on the
// first launch (after the agreement's button) and on later ones.
TEST_F(LoadMenuTest, TheLoadingScreensBarsAndPercentageAgreeUntilTheMenuLoads) {
    for (bool returning : {false, true}) {
        prefs().setInt("privacy", returning ? 1 : 0);
        load("Startup");
        run(7.05f);
        if (!returning) press("AgreeButton");
        const auto& stripe = *obj("ProgressBar").GetComponent<eng::ui::Slider>();
        const auto& bar = *obj("LoadingBar").GetComponent<eng::ui::Image>();
        for (float shown = 1; shown <= 6.5f; shown += 1.1f) {
            // The clock runs slightly ahead of shown: on the first pass 1.1 s have gone against a
            // nominal 1, or 0.157 of the bar against 0.143, which the tolerance of 0.03 absorbs.
            run(1.1f);
            const float percent = std::stof(textOf("LoadingText")) / 100.f;
            const std::string at =
                (returning ? "returning, " : "first launch, ") + std::to_string(shown) + " s";
            EXPECT_NEAR(percent, shown / 7.f, 0.03f) << at;
            EXPECT_NEAR(bar.fillAmount(), percent, 0.03f) << at;
            EXPECT_NEAR(stripe.value(), percent, 0.03f) << at;
        }
        run(0.6f);
        EXPECT_EQ(scene(), "MainMenu");
    }
}

TEST_F(LoadMenuTest, TheSplashWaitsInGameTime) {
    // With the time scale at zero, ten seconds of frames must not advance the splash; once it is
    // back at 1 the full wait is still to come.
    e.time().timeScale = 0;
    run(10);
    EXPECT_FALSE(active("PrivacyPanel"));
    e.time().timeScale = 1;
    run(7.1f);
    EXPECT_TRUE(active("PrivacyPanel"));
}

TEST_F(LoadMenuTest, EveryWidgetOfTheStartupSceneIsWiredToSomethingThatExists) {
    EXPECT_EQ(eng::ui::checkWiring(e), std::vector<std::string>{});
}

}  // namespace
