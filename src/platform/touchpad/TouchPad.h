#pragma once
// The touch-control package: named on-screen touch areas ("Touchpad1" to "Touchpad10" in the
// gameplay scenes), each with a 2D axis, grouped under a TouchPad object that switches them.
//
// Axis of an area: while the finger that owns it drags, the movement of that finger during the
// frame in screen pixels × 2/100 × the aim sensitivity, rounded to three decimals; x horizontal,
// y vertical (up positive). 0 when the finger rests, after it lifts, and while the area is off.
// The first finger that begins inside an area owns it until it lifts, also when it leaves the area.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Engine;
}
namespace eng::input {
struct Touch;
}

namespace eng::touchpad {

constexpr float kPixelsToAxis = 2.f / 100.f;

// A touch area, on its own scene object; its name is the object's name. The rectangle is in
// fractions of the screen from the lower-left corner.
class TouchArea : public Component {
  public:
    static constexpr std::string_view kTypeName = "TouchArea";

    float rectX = 0, rectY = 0, rectWidth = 1, rectHeight = 1;
    bool touchEnabled = true;  // accepts touches (the object may still be active without it)
    bool invertX = false, invertY = false;

    const std::string& areaName() const;
    Vec2 axis() const;  // this frame's value
    bool dragging() const { return owner_.has_value() || pendingFeed_ != Vec2{}; }
    void setRect(float x, float y, float w, float h) {
        rectX = x;
        rectY = y;
        rectWidth = w;
        rectHeight = h;
    }
    bool contains(Vec2 normalised) const;

    void OnEnable() override;
    void OnDisable() override;
    static void reflect(TypeBuilder<TouchArea>& b);

  private:
    friend class PadState;
    friend bool drag(std::string_view, float, float);
    void release();
    std::optional<int> owner_;  // the finger that drags this area
    Vec2 frameDelta_{};         // pixels moved this frame
    Vec2 pendingFeed_{};        // a scripted drag for the next frame
};

// The package's root object in a scene: its control objects are the touch areas below it.
class TouchPad : public Component {
  public:
    static constexpr std::string_view kTypeName = "TouchPad";

    void SetControlsActive(bool on);  // activate or deactivate every control object
    void EnableAllTouches();
    void DisableAllTouches();
    std::vector<TouchArea*> controls() const;  // active or not

    static void reflect(TypeBuilder<TouchPad>& b);
};

// ---- the static API, on the running engine's scene

Vec2 getAxis(std::string_view name);
// Turns touches on one area on or off; false when no area has that name.
bool setEnabled(std::string_view name, bool on);
bool isEnabled(std::string_view name);
// Activates or deactivates the objects of every touch area, active or not.
void setAllControlsActive(bool on);
void enableAllTouches();
// Drags on the named area for the next frame by (dx, dy) pixels, as a finger would. False when no
// area has that name; an area that is off ignores it.
bool drag(std::string_view name, float dx, float dy);
// Touches the areas must leave alone: a finger that comes down on a button or slider drawn over
// an area belongs to that widget. Asked once per touch, in the frame it begins; null: none.
void setTouchFilter(std::function<bool(const input::Touch&)> claimedElsewhere);
// The aim sensitivity the axes are multiplied by (1 unless the game binds its own value).
void setSensitivitySource(std::function<float()> source);
float sensitivity();
// The scene's touch pad, if it has one.
TouchPad* find();

// Builds a touch pad object with one area per entry (name, rectangle in screen fractions).
struct AreaSpec {
    std::string name;
    float x, y, width, height;
};
TouchPad& create(Engine& e, std::string_view objectName, std::span<const AreaSpec> areas);
// "Touchpad1" to "Touchpad10" as a 5 × 2 grid over the whole screen, Touchpad1 at the lower left.
std::vector<AreaSpec> gridLayout();

}  // namespace eng::touchpad
