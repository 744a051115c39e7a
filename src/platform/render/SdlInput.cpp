/*
 * Translates SDL events, one per call, into calls on the input state. Fingers are tracked in
 * fingers_, which turns SDL's ids into small numbers: a finger gets its number on down, keeps it
 * through motion and gives it up on release. Mouse and keys need no state of their own here.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace eng::render {

// Without allocate, an unknown finger gives -1, which lets feed() ignore motion or release for a
// finger it never saw go down.
int SdlInputFeeder::fingerId(int64_t f, bool allocate) {
    if (auto it = fingers_.find(f); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The smallest id not in use, as touch lists number their fingers.
    int id = 0;
    // With ids 0 and 2 held, this stops at 1.
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& p) { return p.second == id; }))
        ++id;
    fingers_[f] = id;
    return id;
}

void SdlInputFeeder::feed(const SDL_Event& ev, input::InputState& in, Vec2 drawable, Vec2 window) {
    // Mouse positions arrive in window units and need this scale; fingers arrive as fractions and
    // do not. A 1600-pixel drawable over an 800-unit window gives 2, so mouse x 100 becomes 200. A
    // zero window side falls back to 1.
    float sx = window.x > 0 ? drawable.x / window.x : 1.f, sy = window.y > 0 ? drawable.y / window.y : 1.f;
    auto mouseAt = [&](int x, int y) { return Vec2{float(x) * sx, drawable.y - float(y) * sy}; };
    auto fingerAt = [&](float x, float y) { return Vec2{x * drawable.x, (1.f - y) * drawable.y}; };
    switch (ev.type) {
        case SDL_FINGERDOWN:
            in.touchDown(fingerId(ev.tfinger.fingerId, true), fingerAt(ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int id = fingerId(ev.tfinger.fingerId, false); id >= 0)
                in.touchMove(id, fingerAt(ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = fingerId(ev.tfinger.fingerId, false); id >= 0) {
                in.touchUp(id, fingerAt(ev.tfinger.x, ev.tfinger.y));
                // Erased after touchUp has used the id; from here the next finger may take the
                // number.
                fingers_.erase(ev.tfinger.fingerId);
            }
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID) in.mouseMove(mouseAt(ev.motion.x, ev.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            int b = ev.button.button == SDL_BUTTON_LEFT     ? 0
                    : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                    : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
            if (b < 0) break;
            // The event carries its own position, so the pointer moves there before the button
            // changes.
            in.mouseMove(mouseAt(ev.button.x, ev.button.y));
            in.mouseButton(b, ev.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (ev.wheel.which != SDL_TOUCH_MOUSEID) in.mouseWheel(ev.wheel.preciseY);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated downs; dropping them leaves one press per release.
            if (ev.key.repeat) break;
            std::string name = SDL_GetKeyName(ev.key.keysym.sym);
            if (name.empty()) break;
            // The unsigned char parameter matters, since tolower is undefined for negative values
            // other than EOF.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            in.key(name, ev.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}

}  // namespace eng::render
