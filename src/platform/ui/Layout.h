#pragma once
// Internal: how widgets are laid out. A frame is a widget's rect in its own space (origin at its
// pivot) and the map from that space to screen pixels (scale, then offset; no rotation).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectPlacement.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace eng::ui {

class Canvas;

// What a component is to the UI, found once per component type and then looked up: the layout
// and hit tests ask this of every object they pass.
enum UiKind : uint8_t { kCanvas = 1, kPlacement = 2, kGraphic = 4, kSelectable = 8, kRaycaster = 16 };
uint8_t uiKind(const Component& c);
// The object's first live component of that kind.
template <class T>
T* uiFind(const GameObject& go, UiKind kind);

// Canvases known to the engine, in the order they woke.
void registerCanvas(Canvas& c);
std::vector<Canvas*> liveCanvases(Engine& e);
// The same into `out`, reusing its storage.
void liveCanvases(Engine& e, std::vector<Canvas*>& out);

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

template <class T>
T* uiFind(const GameObject& go, UiKind kind) {
    for (Component* c : go.components())
        if (!c->isDestroying() && (uiKind(*c) & kind)) return static_cast<T*>(c);
    return nullptr;
}

}  // namespace eng::ui
