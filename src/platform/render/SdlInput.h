#pragma once
// Feeds the input module from SDL events: fingers (SDL's normalised positions to pixels), the mouse
// (window to drawable pixels, y flipped so the origin is the bottom left), the wheel and keys
// (named as SDL names them, lower case: "a", "left", "space", "left shift"). Mouse events SDL
// makes up from touches are dropped, since the fingers already arrive.
#include <cstdint>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

union SDL_Event;

namespace eng::render {

class SdlInputFeeder {
  public:
    // `drawable`: the drawing surface in pixels; `window`: the window in SDL's coordinates (they
    // differ on high-density screens).
    void feed(const SDL_Event& ev, input::InputState& in, Vec2 drawable, Vec2 window);

  private:
    int fingerId(int64_t sdlFinger, bool allocate);
    std::unordered_map<int64_t, int> fingers_;
};

}  // namespace eng::render
