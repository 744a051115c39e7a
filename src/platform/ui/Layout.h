#pragma once
// Internal: how widgets are laid out. A frame is a widget's rect in its own space (origin at its
// pivot) and the map from that space to screen pixels (scale, then offset; no rotation).
#include <vector>

#include "platform/ui/RectPlacement.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class Canvas;

struct Frame {
    Rect local;
    float sx = 1, sy = 1, tx = 0, ty = 0;
    Rect screen() const;
};

// The frame of a canvas that fills the screen.
Frame canvasFrame(const Canvas& c, Vec2 screenSize);
// The frame of a child laid out in its parent's frame.
Frame childFrame(const Frame& parent, const GameObject& child);
// The frame of any object: from its top canvas (or the screen) down to it.
Frame frameOf(const GameObject& go, Vec2 screenSize);

}  // namespace eng::ui
