// The one-line behaviours: trail switch, frame-rate cap, rotate and link buttons, press indicator,
// shake switch and the particle scale record.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "effects/FPSParticleSystemScaler.h"
#include "effects/assetUrl.h"
#include "effects/limitFramerate.h"
#include "effects/rotateButton.h"
#include "effects/shakeEffect.h"
#include "effects/testt.h"
#include "effects/trailRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/shell/Shell.h"

namespace {

using namespace game::effects;

class SmallBehavioursTest : public effects_test::EffectsTest {};

// No frame runs between adding the component, or switching the object on or off, and the checks,
// so the trail must follow the enabled state immediately. Wiping the points matters for a reused
// bullet, which would otherwise show a streak from its last flight.
TEST_F(SmallBehavioursTest, TrailDrawsWhileEnabledAndIsWipedWhenDisabled) {
    auto& bullet = object("Bullet");
    auto& trail = bullet.AddComponent<eng::render::TrailRenderer>([](auto& t) {
        t.emitting = false;
        // Far below the 1 unit the bullet moves per frame, so its steps are long enough to lay
        // down points.
        t.minVertexDistance = 0.01f;
    });
    bullet.AddComponent<trailRenderer>();
    EXPECT_TRUE(trail.emitting);
    for (int i = 0; i < 5; ++i) {
        bullet.transform().setPosition({0, 0, static_cast<float>(i)});
        frames(1);
    }
    EXPECT_GT(trail.positionCount(), 0);
    bullet.SetActive(false);
    EXPECT_FALSE(trail.emitting);
    EXPECT_EQ(trail.positionCount(), 0);
    bullet.SetActive(true);
    EXPECT_TRUE(trail.emitting);
}

TEST_F(SmallBehavioursTest, FrameRateCapIsSetWhenTheSceneStarts) {
    // Starts from a value the component would not set, so the 60 below must come from
    // limitFramerate's default. The cap is one engine-wide value, and the component added last
    // decides it.
    e.time().targetFrameRate = -1;
    object("Cap").AddComponent<limitFramerate>();
    EXPECT_EQ(e.time().targetFrameRate, 60);
    object("Cap30").AddComponent<limitFramerate>([](limitFramerate& l) { l.fps = 30; });
    EXPECT_EQ(e.time().targetFrameRate, 30);
}

TEST_F(SmallBehavioursTest, RotateButtonAddsItsStepToTheLocalAngles) {
    auto& model = object("Model", &object("Stand"));
    // The turned stand tells local from world angles. After one press the local y angle is 30,
    // while the world angle would be 120.
    model.transform().parent()->setRotation(eng::Quat::euler(0, 90, 0));
    auto& rb = object("Button").AddComponent<rotateButton>([&](rotateButton& r) {
        r.objectTransform = &model;
        r.rotation = {0, 30, 0};
    });
    for (int press = 1; press <= 3; ++press) {
        rb.onButton();
        EXPECT_NEAR(model.transform().localEulerAngles().y, 30.f * static_cast<float>(press), 1e-3f);
    }
    // The button still refers to the model after it is destroyed, so onButton() must notice that
    // the target is gone before turning it.
    e.destroy(model);
    frames(1);
    rb.onButton();  // the target is gone: nothing to turn
}

TEST_F(SmallBehavioursTest, LinkButtonOpensItsAddress) {
    // The recorder is shared, so addresses left by earlier use are cleared before counting.
    auto& rec = eng::os::recordingOpener();
    rec.opened.clear();
    auto& link = object("Link").AddComponent<assetUrl>([](assetUrl& a) { a.link = "https://example.com/a"; });
    link.url();
    ASSERT_EQ(rec.opened.size(), 1u);
    EXPECT_EQ(rec.opened[0], "https://example.com/a");
}

TEST_F(SmallBehavioursTest, PressIndicatorAndSwitches) {
    auto& label = object("Label").AddComponent<eng::ui::Text>([](auto& t) { t.text = "idle"; });
    auto& press = object("Press").AddComponent<testt>([&](testt& t) { t._text = &label; });
    press._down();
    EXPECT_EQ(label.text, "Click");
    // Releasing empties the label; it does not bring back the "idle" it had before the press.
    press._up();
    EXPECT_EQ(label.text, "");

    auto& shake = object("Shake").AddComponent<shakeEffect>([](shakeEffect& s) { s.shakeEnabled = true; });
    // Called while the shake is on, enableBool() turns it off and leaves shakeDisabled untouched.
    shake.enableBool();
    EXPECT_FALSE(shake.shakeEnabled);
    EXPECT_FALSE(shake.shakeDisabled);

    auto& scaler =
        object("Fx").AddComponent<FPSParticleSystemScaler>([](auto& s) { s.particlesScale = 2.5f; });
    // The scale is recorded during a frame, not when the component is added. 2.5 has an exact
    // float value, so plain equality is enough.
    frames(1);
    EXPECT_EQ(scaler.oldScale, 2.5f);
}

}  // namespace
