/*
 * Computes where objects land on the screen. A Frame holds a rect in local units plus the scale
 * and offset that take it to pixels. frameOf finds the topmost canvas above an object, frameBelow
 * starts from that canvas's frame, and childFrame applies one object's placement, position and
 * scale per step down. Nothing is cached between calls, so a result reflects the transforms at
 * that moment.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace eng::ui {
namespace {
// Used until setScreenSize is first called.
Vec2 g_screen{1920, 1080};
}

// The casts run once per TypeInfo and the flags are kept, so later calls cost one lookup. One
// component can carry several flags.
uint8_t uiKind(const Component& c) {
    static std::unordered_map<const TypeInfo*, uint8_t> kinds;
    auto [it, fresh] = kinds.try_emplace(&c.type(), 0);
    if (fresh) {
        uint8_t k = 0;
        if (dynamic_cast<const Canvas*>(&c)) k |= kCanvas;
        if (dynamic_cast<const RectPlacement*>(&c)) k |= kPlacement;
        if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
        if (dynamic_cast<const Selectable*>(&c)) k |= kSelectable;
        if (dynamic_cast<const GraphicRaycaster*>(&c)) k |= kRaycaster;
        it->second = k;
    }
    return it->second;
}

void Canvas::Awake() {
    registerCanvas(*this);
}

void setScreenSize(Vec2 size) {
    g_screen = size;
}
Vec2 screenSize() {
    return g_screen;
}

// On a 2560 by 720 screen with a 1280 by 720 reference, w is 1 and h is 0; a match of 0.5 gives
// 2^0.5, about 1.41.
float Canvas::scaleFactor(Vec2 screen) const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    // Matches width and height on a log scale, so that 0.5 weighs a doubling in either alike.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(mathf::lerp(w, h, matchWidthOrHeight));
}

// A negative scale swaps the ends, so they are sorted to keep width and height positive: x from 0
// to 100 with scale -1 and offset 300 becomes 200 to 300.
Rect Frame::screen() const {
    float x0 = local.x * sx + tx, x1 = (local.x + local.width) * sx + tx;
    float y0 = local.y * sy + ty, y1 = (local.y + local.height) * sy + ty;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

Frame canvasFrame(const Canvas& c, Vec2 screen) {
    const float f = c.scaleFactor(screen);
    Frame fr;
    // The canvas in reference pixels: 1920 by 1080 at factor 1.5 is 1280 by 720.
    fr.local = {0, 0, screen.x / f, screen.y / f};
    fr.sx = fr.sy = f;
    return fr;
}

Frame childFrame(const Frame& parent, const GameObject& child) {
    const Transform& t = child.transform();
    const Vec3 lp = t.localPosition();
    const Vec3 ls = t.localScale();
    Vec2 pivotAt{lp.x, lp.y};
    Frame fr;
    if (const auto* pl = uiFind<const RectPlacement>(child, kPlacement)) {
        const Rect& p = parent.local;
        const Vec2 span{pl->anchorMax.x - pl->anchorMin.x, pl->anchorMax.y - pl->anchorMin.y};
        // Anchors set apart stretch with the parent: from 0 to 1 in a width of 1280, a sizeDelta
        // of -40 gives 1240.
        const Vec2 size{p.width * span.x + pl->sizeDelta.x, p.height * span.y + pl->sizeDelta.y};
        const Vec2 anchor{p.x + p.width * (pl->anchorMin.x + span.x * pl->pivot.x),
                          p.y + p.height * (pl->anchorMin.y + span.y * pl->pivot.y)};
        pivotAt = {anchor.x + pl->anchoredPosition.x + lp.x, anchor.y + pl->anchoredPosition.y + lp.y};
        // The rect is stored relative to the pivot, so the object's own scale, applied below,
        // grows it around the pivot without moving that point.
        fr.local = {-pl->pivot.x * size.x, -pl->pivot.y * size.y, size.x, size.y};
    } else {
        fr.local = parent.local;
    }
    fr.sx = parent.sx * ls.x;
    fr.sy = parent.sy * ls.y;
    fr.tx = parent.sx * pivotAt.x + parent.tx;
    fr.ty = parent.sy * pivotAt.y + parent.ty;
    return fr;
}

namespace {

// The frame of `o`, an object at or below `top` (the topmost canvas, or null for none), built
// down from there; recursive so that a frame per object per frame costs no list.
Frame frameBelow(const GameObject& o, const GameObject* top, Vec2 screen) {
    // frameOf sets top only to an object with a canvas, so the lookup finds one. With top null the
    // recursion runs up to the root, whose parent is the screen.
    if (&o == top) return canvasFrame(*uiFind<Canvas>(*top, kCanvas), screen);  // fills the screen
    Frame parent;
    if (const Transform* p = o.transform().parent())
        parent = frameBelow(p->gameObject(), top, screen);
    else
        parent.local = {0, 0, screen.x, screen.y};
    return childFrame(parent, o);
}

}  // namespace

Frame frameOf(const GameObject& go, Vec2 screen) {
    const GameObject* top = nullptr;
    // The walk goes on to the root, so the last canvas found is the outermost; a nested canvas is
    // placed like an ordinary child.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (uiFind<Canvas>(t->gameObject(), kCanvas)) top = &t->gameObject();
    return frameBelow(go, top, screen);
}

Rect RectPlacement::screenRect(Vec2 screen) const {
    return frameOf(gameObject(), screen).screen();
}

Rect screenRectOf(const GameObject& go, Vec2 screen) {
    return frameOf(go, screen).screen();
}

}  // namespace eng::ui
