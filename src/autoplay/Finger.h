#pragma once
// A finger on the mission's touch pads, moved the way a player's is: it comes down on a free spot of
// a touch area (not on a button drawn over it), drags a number of pixels each frame through the
// engine's touch input, and, when a drag would take it off the screen, lifts and comes down again
// on the area that leaves the most room in that direction.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/touchpad/TouchPad.h"

namespace eng {
class Engine;
}

namespace game::autoplay {

class Finger {
  public:
    explicit Finger(eng::Engine& e, int fingerId = 41);
    ~Finger();
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    // Moves by `pixels` in the next frame, coming down first if it is up (a finger that lands and
    // moves within one frame). False when it could not move this frame: it had to lift (the drag
    // would leave the screen) or no touch area is free; it comes down again at the next call.
    bool drag(eng::Vec2 pixels);
    // Comes down (at the next frame) where a drag of `towards` has the most room; false when no
    // touch area is free.
    bool comeDown(eng::Vec2 towards);
    // Lifts the finger (at the next frame).
    void lift();
    bool isDown() const { return down_; }
    eng::Vec2 position() const { return pos_; }
    // The area the finger drags on; null while it is up or the area has gone.
    eng::touchpad::TouchArea* area() const;

  private:
    eng::Engine& engine_;
    int id_;
    bool down_ = false;
    eng::Vec2 pos_{};
    eng::Ref<eng::touchpad::TouchArea> area_;
};

}  // namespace game::autoplay
