/*
 * Passes hand-made SDL events through the feeder into an InputState and checks the touches, mouse
 * and keys that come out. Events are fed first and then step begins a frame, after which the
 * queries show what arrived. Positions come out in drawable pixels with y counted upwards, whether
 * SDL gave fractions of the window or window units. The feeder lives as long as the test, so
 * finger ids carry over between frames.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace eng;
using namespace eng::render;

namespace {

// Events are made by hand: no video subsystem is needed to translate them.
class SdlInput : public ::testing::Test {
  protected:
    // A 1280 x 720 window drawn at twice its size (a high-density screen).
    void feed(const SDL_Event& ev) { feeder.feed(ev, in, {2560, 1440}, {1280, 720}); }
    // Moves the clock on by a sixtieth of a second, so each frame has a later time than the one
    // before.
    void step() { in.beginFrame(t += 1.0 / 60, 1.f / 60); }
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    input::InputState in;
    SdlInputFeeder feeder;
    double t = 0;
};

TEST_F(SdlInput, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
    feed(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    feed(finger(SDL_FINGERDOWN, 42, 0.5f, 1.f));
    step();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches()[0].fingerId, 0) << "SDL's ids are renumbered from 0";
    // 0.25 * 2560 = 640 across, and (1 - 0.25) * 1440 = 1080 up, since SDL measures y down from
    // the top.
    EXPECT_EQ(in.touches()[0].position, Vec2(640, 1080));
    EXPECT_EQ(in.touches()[1].fingerId, 1);
    EXPECT_EQ(in.touches()[1].position, Vec2(1280, 0));
    feed(finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    step();
    // Finger 9001 held id 0 and was lifted a frame earlier, so 0 is free again while finger 42
    // still holds 1.
    feed(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
    feed(finger(SDL_FINGERMOTION, 42, 0.6f, 1.f));
    step();
    bool reused = false;
    for (int i = 0; i < in.touchCount(); ++i)
        if (in.touches()[i].fingerId == 0 && in.touches()[i].phase == input::TouchPhase::Began) reused = true;
    EXPECT_TRUE(reused) << "a freed id is given to the next finger";
    // Motion of a finger never seen down is ignored.
    feed(finger(SDL_FINGERMOTION, 555, 0.5f, 0.5f));
    step();
}

TEST_F(SdlInput, MouseInDrawablePixelsAndTouchMadeMouseIgnored) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 20;
    feed(m);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.x = 100;
    b.button.y = 20;
    feed(b);
    step();
    // The drawable is twice the window's size: 100 * 2 = 200, and (720 - 20) * 2 = 1400 from the
    // bottom.
    EXPECT_EQ(in.mousePosition(), Vec2(200, 1400));
    EXPECT_TRUE(in.mouseButtonDown(1));
    SDL_Event fake = m;
    // SDL can make mouse events out of touches and marks them with this id. Taking them as well
    // would count a finger twice; here it would move the mouse to x = 1200.
    fake.motion.which = SDL_TOUCH_MOUSEID;
    fake.motion.x = 600;
    feed(fake);
    step();
    EXPECT_EQ(in.mousePosition(), Vec2(200, 1400));
}

TEST_F(SdlInput, KeysByTheirLowerCaseNamesWithoutRepeats) {
    feed(key(SDL_KEYDOWN, SDLK_a));
    feed(key(SDL_KEYDOWN, SDLK_LEFT));
    feed(key(SDL_KEYDOWN, SDLK_LSHIFT));
    step();
    EXPECT_TRUE(in.keyDown("a"));
    EXPECT_TRUE(in.keyHeld("left"));
    EXPECT_TRUE(in.keyHeld("left shift"));
    // The press belonged to the previous frame, so keyDown has already ended; a repeat must not
    // start it again, while keyHeld lasts until the key goes up.
    feed(key(SDL_KEYDOWN, SDLK_a, true));
    step();
    EXPECT_FALSE(in.keyDown("a")) << "a held key's repeats are not new presses";
    EXPECT_TRUE(in.keyHeld("a"));
    feed(key(SDL_KEYUP, SDLK_a));
    step();
    EXPECT_TRUE(in.keyUp("a"));
    EXPECT_FALSE(in.keyHeld("a"));
}

}  // namespace
