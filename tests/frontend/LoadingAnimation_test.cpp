/*
 * Checks a loading bar that fills with game time and a percentage label that counts up by calls.
 * The fixture builds a panel with a bar and a label and hands both to the component, and the tests
 * then step the engine at chosen frame rates or call ShowText directly.
 */
#include "frontend/LoadingAnimation.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {

class LoadingAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        e.makeCurrent();
        auto& panel = e.createObject("Loading");
        bar = &e.createObject("Bar", &panel.transform()).AddComponent<eng::ui::Image>();
        bar->setFillAmount(0);
        label = &e.createObject("Percent", &panel.transform()).AddComponent<eng::ui::Text>();
        anim = &panel.AddComponent<game::LoadingAnimation>([&](game::LoadingAnimation& a) {
            a.loadingBar = bar;
            a.loadingText = label;
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.step(1.f / 60.f);
    }
    eng::Engine e;
    eng::ui::Image* bar = nullptr;
    eng::ui::Text* label = nullptr;
    game::LoadingAnimation* anim = nullptr;
};

TEST_F(LoadingAnimationTest, FillsByGameTimeAtAnyFrameRateWhileEnabledAndNeverBeyondFull) {
    // Steps of 0.001 every 5 ms: 3 s fill 0.6 of the bar whether frames come 30, 60 or 144 a second.
    anim->stepSeconds = 0.005f;
    for (float fps : {30.f, 60.f, 144.f}) {
        bar->setFillAmount(0);
        anim->setEnabled(false);
        anim->setEnabled(true);
        // Three seconds hold 600 steps of 5 ms. A frame at 30 a second spans more than six of
        // them, so several have to be applied in one frame.
        for (int i = 0; i < static_cast<int>(3 * fps); ++i) e.step(1.f / fps);
        EXPECT_NEAR(bar->fillAmount(), 0.6f, 0.002f) << fps << " frames a second";
    }
    anim->setEnabled(false);
    const float held = bar->fillAmount();
    frames(50);
    EXPECT_FLOAT_EQ(bar->fillAmount(), held) << "no steps while disabled";
    anim->setEnabled(true);
    // Another 3.3 s would add about 0.67 to the 0.6 already there, so the fill must stop at 1.
    frames(200);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
}

TEST_F(LoadingAnimationTest, EnablingRunsGameTimeAgain) {
    anim->setEnabled(false);
    e.time().timeScale = 0;
    anim->setEnabled(true);
    EXPECT_FLOAT_EQ(e.time().timeScale, 1.f);
}

TEST_F(LoadingAnimationTest, CountsThePercentageUpToOneHundredAndStops) {
    anim->ShowText();
    EXPECT_EQ(label->text, "1%");
    // Makes 101 calls in all, one more than there are percentages to show.
    for (int i = 0; i < 100; ++i) anim->ShowText();
    EXPECT_EQ(anim->num, 101);
    EXPECT_EQ(label->text, "100%");
}

}  // namespace
