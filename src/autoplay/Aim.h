#pragma once
// Turning the sniper's view by dragging a finger on the touch pads, as a player does. The look
// controller turns the view by the pads' axes (pixels × 2/100 × the aim sensitivity, rounded to
// three decimals) × 12 degrees, within the level's yaw limits and the pitch range; the control
// reads the view as it stands and drags each frame by what is left to turn, at most a fast finger's
// reach, in whole steps of the pads' axis. It also steps the scope's zoom with the zoom buttons.
#include <optional>
#include <string_view>
#include <vector>

#include "autoplay/Finger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace eng {
class Engine;
}
namespace game {
class FirstPersonExample;
}
namespace eng::ballistics {
class SniperScope;
}

namespace game::autoplay {

// A view direction as the look controller holds it: yaw right of the rig's forward, pitch up, in
// degrees.
struct ViewAngles {
    float yaw = 0, pitch = 0;
};

class AimControl {
  public:
    // Pixels a finger moves in one frame at most (a fast swipe, about 2900 pixels a second).
    static constexpr float kMaxPixelsPerFrame = 48;

    explicit AimControl(eng::Engine& e);

    // The scene has a look controller with its camera.
    bool ready() const;
    // The player's rig: the object that carries the look controller (its colliders are the
    // player's own).
    eng::GameObject* rig() const;
    ViewAngles view() const;
    eng::Vec3 eye() const;
    eng::Vec3 forward() const;
    // The view that puts the reticle on a point (the yaw taken within the limits nearest the view
    // now); nullopt when the point is outside the yaw limits or the pitch range.
    std::optional<ViewAngles> anglesTo(eng::Vec3 world) const;
    // The view after turning by the given degrees from `from`, kept within the limits.
    ViewAngles clamped(ViewAngles v) const;
    // Degrees the view turns per pixel of finger movement now.
    float degreesPerPixel() const;

    // Drags toward `want` for the next frame; returns the degrees (the larger of yaw and pitch)
    // still to turn after that frame.
    float turnToward(ViewAngles want);
    // Keeps the finger where it is for the next frame.
    void hold() { finger_.drag({}); }
    void release() { finger_.lift(); }

    // The scope: its level now, and one press of its zoom buttons toward `level` (true when it is
    // there and nothing was pressed).
    int zoom() const;
    bool stepZoom(int level);
    // The scope's field of view at each level.
    std::vector<float> fieldsOfView() const;

    // The object the reticle rests on now (along the view, past the player's own rig), if any.
    eng::GameObject* underReticle(float maxDistance = 1500) const;

  private:
    FirstPersonExample* look() const;
    eng::ballistics::SniperScope* scope() const;
    eng::Engine& engine_;
    Finger finger_;
    // Found once and kept: finding a component walks the whole scene.
    mutable eng::Ref<FirstPersonExample> look_;
    mutable eng::Ref<eng::ballistics::SniperScope> scope_;
};

// Taps the close button of the full-screen ad on the screen (an interstitial), as a finger does;
// false when none shows.
bool closeFullScreenAd(eng::Engine& e);

// Taps a button as a finger would: at its centre, when a tap there reaches it. The error says why
// it could not be tapped (missing, hidden, not interactable, or something drawn over it).
std::optional<std::string> tapButton(std::string_view name);

}  // namespace game::autoplay
