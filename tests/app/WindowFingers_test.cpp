// A player with fingers only, in a real window: SDL finger events pushed at the widgets' drawn
// positions tap the menus and the mission's buttons, and in the mission one finger drags to aim
// while another taps FIRE, each finger for itself. Frames are a fixed 1/60 s.
//
// Runs under the display in DISPLAY, or under an Xvfb it starts itself; skips without either.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "cli/WindowGame.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Selectable.h"
#include "player/FirstPersonExample.h"
#include "state/Progress.h"
#include "support/WindowGameFixture.h"

namespace {

using eng::Vec2;

constexpr int kWidth = 960, kHeight = 540;

class WindowFingers : public testsupport::WindowGameTest {
  protected:
    void SetUp() override { startGame(kWidth, kHeight); }

    // A finger event at a drawable pixel (origin bottom left): SDL's fingers are in fractions of
    // the window from its top left.
    void finger(Uint32 type, SDL_FingerID id, Vec2 p) {
        auto& w = game->window();
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = 1;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = p.x / static_cast<float>(w.drawableWidth());
        ev.tfinger.y = 1.f - p.y / static_cast<float>(w.drawableHeight());
        ev.tfinger.pressure = 1.f;
        ev.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    Vec2 centreOf(const char* name) {
        eng::GameObject* go = engine().find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? eng::ui::screenRectOf(*go, eng::ui::screenSize()).center() : Vec2{};
    }
    // A tap of finger `id` on the named widget, where the screen shows it.
    void tap(const char* name, SDL_FingerID id = 7) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(waitFor([&] { return shown(name); }, 40)) << name << " never came";
        const Vec2 c = centreOf(name);
        auto* hit = eng::ui::hitTest(c);
        ASSERT_TRUE(hit && hit->gameObject().name == name) << "a tap there reaches another widget";
        finger(SDL_FINGERDOWN, id, c);
        frames(1);
        finger(SDL_FINGERUP, id, c);
        frames(1);
    }
    // A point of the aim area that no widget covers.
    Vec2 aimGround() {
        const Vec2 s = eng::ui::screenSize();
        for (Vec2 p : {Vec2{s.x * 0.4f, s.y * 0.45f}, Vec2{s.x * 0.3f, s.y * 0.6f}})
            if (!eng::ui::hitTest(p)) return p;
        ADD_FAILURE() << "the aim area is covered";
        return {};
    }
    float yaw() { return engine().findObjectOfType<game::FirstPersonExample>()->yaw(); }
    int shots() {
        int n = 0;
        for (auto* r : engine().findObjectsOfType<eng::ballistics::SniperRifle>()) n += r->shotsFired();
        return n;
    }
};

TEST_F(WindowFingers, OneFingerAimsWhileAnotherTapsFire) {
    // A city mission with a wide view (level index 4), picked through the menus by taps.
    game::progress::chooseMode(2);
    game::progress::confirmMode();
    game::progress::setUnlocked(4);
    engine().loadSceneNow("MainMenu");
    tap("PlayButton");
    tap("Mode2Card");
    tap("ModeSelectButton");
    tap("Level5Button");
    tap("LevelPlayButton");
    tap("WeaponSelectButton");
    ASSERT_TRUE(waitFor([&] { return engine().activeScene().name == "City GP"; }, 5));
    tap("skipbutton");
    tap("OkButton");
    ASSERT_TRUE(waitFor([&] { return shown("FireButton"); }, 5));
    frames(30);

    // Finger 1 comes down on the aim area and drags right, 6 pixels a frame.
    const float perPixel = 0.24f * eng::touchpad::sensitivity();
    const float yaw0 = yaw();
    Vec2 aim = aimGround();
    finger(SDL_FINGERDOWN, 101, aim);
    frames(1);
    auto dragFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            aim.x += 6.f;
            finger(SDL_FINGERMOTION, 101, aim);
            frames(1);
        }
    };
    dragFrames(5);
    // Finger 2 taps FIRE while finger 1 goes on dragging.
    const int shots0 = shots();
    const Vec2 fire = centreOf("FireButton");
    finger(SDL_FINGERDOWN, 202, fire);
    dragFrames(1);
    dragFrames(3);
    finger(SDL_FINGERUP, 202, fire);
    dragFrames(1);
    EXPECT_EQ(shots(), shots0 + 1) << "the second finger's tap fired";
    dragFrames(5);
    EXPECT_NEAR(yaw() - yaw0, 15 * 6.f * perPixel, 0.05f)
        << "every frame of the first finger's drag turned the view, the fire tap's frames too";

    // A third finger slides the zoom slider to its end while the first goes on aiming.
    const float yaw1 = yaw();
    eng::GameObject* zoom = engine().find("ZoomSlider");
    ASSERT_NE(zoom, nullptr);
    const eng::ui::Rect track = eng::ui::screenRectOf(*zoom, eng::ui::screenSize());
    Vec2 knob{track.x + 2.f, track.center().y};
    finger(SDL_FINGERDOWN, 303, knob);
    for (int i = 0; i < 4; ++i) {
        knob.x += track.width / 4.f;
        finger(SDL_FINGERMOTION, 303, knob);
        dragFrames(1);
    }
    finger(SDL_FINGERUP, 303, knob);
    dragFrames(1);
    EXPECT_FLOAT_EQ(zoom->GetComponent<eng::ui::Slider>()->value(), 1.f);
    EXPECT_GT(yaw(), yaw1) << "the aim went on meanwhile";
    finger(SDL_FINGERUP, 101, aim);
    frames(2);
}

}  // namespace
