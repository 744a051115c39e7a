#pragma once
// Placement of a widget in its parent's rect, in reference pixels: anchors (fractions of the
// parent's rect), a pivot (fraction of its own rect), the pivot's offset from the anchors and the
// size beyond the anchors' span. The object's transform adds to it: its local x and y move the
// widget (as animations of the position do) and its local scale scales it about the pivot.
// Objects under a canvas without a placement fill their parent's rect.
//
// Screen coordinates are pixels from the bottom-left corner, y up.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool operator==(const Rect&) const = default;
};

class RectPlacement : public Component {
  public:
    static constexpr std::string_view kTypeName = "RectPlacement";
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Where the widget is on a screen of that size, in screen pixels.
    Rect screenRect(Vec2 screenSize) const;
    // Fills the parent's rect, inset by nothing.
    void stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

// The screen rect of any object: placed by its RectPlacement, or filling its parent's rect; the
// canvas fills the screen.
Rect screenRectOf(const GameObject& go, Vec2 screenSize);

// The screen the widgets are laid out on, in pixels. The window sets it; headless runs use
// 1920 by 1080.
void setScreenSize(Vec2 size);
Vec2 screenSize();

}  // namespace eng::ui
