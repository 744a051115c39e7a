// A player with only a mouse, in a real window: from the splash through the agreement and the
// menus into a mission of a mode, aiming by dragging, zooming with the wheel, shooting with clicks
// on the fire button, to the outcome (won in two modes, lost in one) and back to the menu. Each mode
// is a test of its own, on a fresh save. Every input is an SDL event pushed at a widget's position
// on screen, so the window's event translation, the tap routing and the touch areas are all on the
// way. Frames are a fixed 1/60 s, so the run is the same each time.
//
// Runs under the display in DISPLAY, or under an Xvfb it starts itself; skips without either.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "cli/WindowGame.h"
#include "mission/EnemyHealth.h"
#include "platform/ballistics/SniperScope.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectPlacement.h"
#include "support/WindowGameFixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Not the reference size: the menus must scale to reach their buttons where they are drawn.
constexpr int kWidth = 640, kHeight = 360;

class WindowPlaythrough : public testsupport::WindowGameTest {
  protected:
    void SetUp() override {
        startGame(kWidth, kHeight);
        if (IsSkipped()) return;
        game->engine().loadSceneNow("Startup");
    }

    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    // Drawable pixels (origin bottom left) to the window's coordinates (origin top left).
    SDL_Point toWindow(Vec2 p) {
        auto& w = game->window();
        return {static_cast<int>(std::lround(p.x * kWidth / w.drawableWidth())),
                static_cast<int>(std::lround((w.drawableHeight() - p.y) * kHeight / w.drawableHeight()))};
    }
    void push(SDL_Event ev) {
        ev.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    void mouseMove(Vec2 p) {
        SDL_Point w = toWindow(p);
        SDL_Event ev{};
        ev.type = SDL_MOUSEMOTION;
        ev.motion.x = w.x;
        ev.motion.y = w.y;
        push(ev);
    }
    void mouseButton(Vec2 p, bool down, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Point w = toWindow(p);
        SDL_Event ev{};
        ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.button = button;
        ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        ev.button.x = w.x;
        ev.button.y = w.y;
        push(ev);
    }
    void wheel(int notches) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.y = notches;
        ev.wheel.preciseY = static_cast<float>(notches);
        push(ev);
    }
    void key(SDL_Keycode k) {
        for (bool down : {true, false}) {
            SDL_Event ev{};
            ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            ev.key.keysym.sym = k;
            ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            push(ev);
            frames(1);
        }
    }
    void windowEvent(SDL_WindowEventID what) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = what;
        push(ev);
        frames(1);
    }

    // A click in the middle of the named widget, where the screen shows it: the button must be
    // the one a tap there reaches (on screen, on top, interactable).
    void click(const char* name) {
        SCOPED_TRACE(name);
        eng::GameObject* go = engine().find(name);
        ASSERT_NE(go, nullptr) << name << " is not on screen";
        const Vec2 c = eng::ui::screenRectOf(*go, eng::ui::screenSize()).center();
        auto* hit = eng::ui::hitTest(c);
        ASSERT_TRUE(hit && &hit->gameObject() == go)
            << "a tap on " << name << " reaches " << (hit ? hit->gameObject().name : std::string("nothing"));
        mouseMove(c);
        frames(1);
        mouseButton(c, true);
        frames(1);
        mouseButton(c, false);
        frames(1);
    }
    void clickWhenShown(const char* name, float limit) {
        ASSERT_TRUE(waitFor([&] { return shown(name); }, limit)) << name << " never came";
        click(name);
    }

    // A point of the aim area that no widget covers, to drag from.
    Vec2 aimGround() {
        const Vec2 s = eng::ui::screenSize();
        for (Vec2 p :
             {Vec2{s.x * 0.4f, s.y * 0.4f}, Vec2{s.x * 0.3f, s.y * 0.6f}, Vec2{s.x * 0.5f, s.y * 0.3f}})
            if (!eng::ui::hitTest(p)) return p;
        ADD_FAILURE() << "the aim area is covered";
        return {};
    }
    // The left button held from a free point and moved by (dx, dy) drawable pixels (y up), a
    // frame per step of at most 40 pixels.
    void drag(float dx, float dy) {
        const Vec2 from = aimGround();
        mouseMove(from);
        frames(1);
        mouseButton(from, true);
        frames(1);
        const int steps =
            std::max(1, static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)) / 40.f)));
        for (int i = 1; i <= steps; ++i) {
            mouseMove({from.x + dx * float(i) / float(steps), from.y + dy * float(i) / float(steps)});
            frames(1);
        }
        mouseButton({from.x + dx, from.y + dy}, false);
        frames(1);
    }

    // The living target nearest the line of sight: an enemy the mission counts, or a civilian.
    game::EnemyHealth* target(bool civilian = false) {
        auto* cam = eng::render::Camera::main();
        if (!cam) return nullptr;
        game::EnemyHealth* best = nullptr;
        float bestAngle = std::numeric_limits<float>::max();
        for (auto* h : engine().findObjectsOfType<game::EnemyHealth>()) {
            if (h->isDead()) continue;
            if (civilian ? h->gameObject().name != "public" : !h->countsAsKill()) continue;
            const Vec3 to = (h->transform().position() - cam->transform().position()).normalized();
            const float a = std::acos(std::clamp(eng::dot(to, cam->transform().forward()), -1.f, 1.f));
            if (a < bestAngle) {
                bestAngle = a;
                best = h;
            }
        }
        return best;
    }
    // Turns the view onto the enemy's chest by drags, as many as it takes; false when the view
    // cannot get there (the level's limits).
    bool aimAt(game::EnemyHealth& enemy) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            auto* cam = eng::render::Camera::main();
            if (!cam || enemy.isDead()) return false;
            const Vec3 local = cam->transform().inverseTransformDirection(
                enemy.transform().position() + Vec3{0, 1.2f, 0} - cam->transform().position());
            const float yaw = std::atan2(local.x, local.z) * eng::kRad2Deg;
            const float pitch = std::atan2(local.y, std::hypot(local.x, local.z)) * eng::kRad2Deg;
            if (std::abs(yaw) < 0.15f && std::abs(pitch) < 0.15f) return true;
            // 0.24 degrees of view per pixel at sensitivity 1.
            const float perPixel = 0.24f * eng::touchpad::sensitivity();
            drag(yaw / perPixel, pitch / perPixel);
        }
        return false;
    }
    int kills() {
        int n = 0;
        for (auto* h : engine().findObjectsOfType<game::EnemyHealth>(true))
            if (h->isDead() && h->countsAsKill()) ++n;
        return n;
    }

    // The splash, then the agreement; after it the loading panel and the menu.
    void startFromTheSplash() {
        clickWhenShown("AgreeButton", 10);
        ASSERT_TRUE(waitFor([&] { return scene() == "MainMenu"; }, 10));
    }

    // Main menu to the mission's aim: mode card, level, weapon, the opening and its dialog.
    void startMission(int mode, const char* sceneName) {
        ASSERT_TRUE(waitFor([&] { return scene() == "MainMenu" && shown("PlayButton"); }, 10));
        click("PlayButton");
        const std::string card = "Mode" + std::to_string(mode) + "Card";
        clickWhenShown(card.c_str(), 3);
        click("ModeSelectButton");
        clickWhenShown("Level1Button", 3);
        click("LevelPlayButton");
        clickWhenShown("WeaponSelectButton", 3);
        ASSERT_TRUE(waitFor([&] { return scene() == sceneName; }, 5)) << "still in " << scene();
        // The opening may be skipped; the dialog's OK starts the play.
        ASSERT_TRUE(waitFor([&] { return shown("skipbutton") || shown("OkButton"); }, 10));
        if (!shown("OkButton")) click("skipbutton");
        clickWhenShown("OkButton", 40);
        ASSERT_TRUE(waitFor([&] { return shown("FireButton"); }, 5)) << "no aim after the dialog";
        // The first mission's tutorial page.
        if (waitFor([&] { return shown("TutorialGotIt"); }, 3)) click("TutorialGotIt");
    }

    // Aims at and shoots the mission's enemies until it is complete, zoomed in one wheel notch.
    void winByShooting() {
        const int before = eng::ballistics::SniperScope::zoomLevel;
        wheel(1);
        frames(2);
        EXPECT_EQ(eng::ballistics::SniperScope::zoomLevel, before + 1) << "the wheel zooms";
        for (int shot = 0; shot < 40 && !shown("LevelComplete"); ++shot) {
            game::EnemyHealth* enemy = target();
            if (!enemy) break;
            if (!aimAt(*enemy)) continue;
            const int k = kills();
            click("FireButton");
            // The bullet's flight, and the bullet-time ride of a killing shot.
            waitFor([&] { return kills() > k || shown("LevelComplete"); }, 1.5f);
            waitFor([&] { return shown("FireButton") || shown("LevelComplete"); }, 10);
        }
        ASSERT_TRUE(waitFor([&] { return shown("LevelComplete"); }, 10)) << kills() << " kills";
    }

    // Shoots the passer-by: the mission is lost.
    void loseByShootingACivilian() {
        wheel(2);  // a steadier aim
        frames(2);
        for (int shot = 0; shot < 10 && !shown("levelFailPanel"); ++shot) {
            game::EnemyHealth* passerBy = target(true);
            ASSERT_NE(passerBy, nullptr) << "no civilian in this mission";
            if (!aimAt(*passerBy)) continue;
            click("FireButton");
            waitFor([&] { return passerBy->isDead() || shown("levelFailPanel"); }, 1.5f);
            waitFor([&] { return shown("FireButton") || shown("levelFailPanel"); }, 10);
        }
        ASSERT_TRUE(waitFor([&] { return shown("levelFailPanel"); }, 10)) << "the mission goes on";
    }
};

// Hears the application's pause notices.
struct PauseProbe : eng::Component {
    static constexpr std::string_view kTypeName = "PauseProbe";
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    static void reflect(eng::TypeBuilder<PauseProbe>&) {}
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<PauseProbe>();

TEST_F(WindowPlaythrough, LeavingAndComingBackIsOneNoticeEachWhateverTheWindowSays) {
    auto& probe = engine().createObject("Probe").AddComponent<PauseProbe>();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(probe.heard, (std::vector<bool>{true}));
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(probe.heard, (std::vector<bool>{true, false}));
}

TEST_F(WindowPlaythrough, MouseOnlyFromTheSplashThroughASnowMissionWon) {
    startFromTheSplash();
    if (HasFatalFailure()) return;
    // Aim, zoom, shoot to the win; home from the outcome.
    startMission(1, "Snow GP");
    if (HasFatalFailure()) return;
    winByShooting();
    if (HasFatalFailure()) return;
    clickWhenShown("lvlComplete_menubtn", 15);
    EXPECT_TRUE(waitFor([&] { return scene() == "MainMenu" && shown("PlayButton"); }, 10));
}

TEST_F(WindowPlaythrough, MouseOnlyFromTheSplashThroughACityMissionPausedAndLost) {
    startFromTheSplash();
    if (HasFatalFailure()) return;
    // Escape pauses and resumes; losing focus pauses too; then a shot at the passer-by loses the
    // mission.
    startMission(2, "City GP");
    if (HasFatalFailure()) return;
    key(SDLK_ESCAPE);
    EXPECT_TRUE(shown("pausePanel")) << "Escape pauses";
    key(SDLK_ESCAPE);
    EXPECT_FALSE(shown("pausePanel")) << "and resumes";
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(1);
    EXPECT_TRUE(shown("pausePanel")) << "going to the background pauses the mission";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(shown("pausePanel")) << "coming back leaves the choice to the player";
    click("ResumeButton");
    loseByShootingACivilian();
    if (HasFatalFailure()) return;
    clickWhenShown("FailHomeButton", 5);
    EXPECT_TRUE(waitFor([&] { return scene() == "MainMenu" && shown("PlayButton"); }, 10));
}

TEST_F(WindowPlaythrough, MouseOnlyFromTheSplashThroughANewCityMissionWon) {
    startFromTheSplash();
    if (HasFatalFailure()) return;
    startMission(3, "City GP New");
    if (HasFatalFailure()) return;
    winByShooting();
    if (HasFatalFailure()) return;
    clickWhenShown("lvlComplete_menubtn", 15);
    EXPECT_TRUE(waitFor([&] { return scene() == "MainMenu" && shown("PlayButton"); }, 10));
}

}  // namespace
