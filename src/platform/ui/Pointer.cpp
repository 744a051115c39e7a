/*
 * Works out which widget a tap reaches and delivers it, either from a screen point or from an
 * object or its name. A point goes through hitTest, which sorts the usable canvases into layers,
 * searches them from the top and climbs from the object hit to a selectable. A press by object or
 * name skips that search: whyNotPressable gates it, and the widget is tapped at its centre. The
 * canvas list and the scene-load hook live in one UiState per engine, while the tap cover is
 * shared by the whole process.
 */
#include "platform/ui/Pointer.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

namespace eng::ui {
namespace {

// Per engine: the canvases that woke (handles, pruned as they go), and the scene-load check.
struct UiState {
    // The hook captures the engine's pointer, not the UiState, because checkWiring needs only the
    // engine.
    explicit UiState(Engine& e) {
        Engine* ep = &e;
        e.sceneLoadedHooks().add([ep] { checkWiring(*ep); });
    }
    std::vector<Handle> canvases;
};

// install, registerCanvas and liveCanvases must all get the same UiState back for an engine, or
// registered canvases would be lost.
UiState& stateOf(Engine& e) {
    return e.service<UiState>();
}

const GraphicRaycaster* raycasterOf(const GameObject& go) {
    return uiFind<const GraphicRaycaster>(go, kRaycaster);
}

// Why this canvas does not take taps now, or empty.
std::string canvasProblem(const Canvas& c) {
    const GameObject& go = c.gameObject();
    // The first reason found is returned, so the order of these checks decides which message is
    // reported.
    if (!go.activeInHierarchy()) return fmt::format("canvas \"{}\" is not active", go.name);
    if (!c.enabled()) return fmt::format("canvas \"{}\" is disabled", go.name);
    if (c.renderMode == RenderMode::WorldSpace)
        return fmt::format("canvas \"{}\" is in world space", go.name);
    const GraphicRaycaster* r = raycasterOf(go);
    if (!r || !r->enabled())
        return fmt::format("canvas \"{}\" takes no taps (no enabled GraphicRaycaster)", go.name);
    // A disabled canvas hides every canvas below it.
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (const auto* up = uiFind<const Canvas>(t->gameObject(), kCanvas); up && !up->enabled())
            return fmt::format("canvas \"{}\" is disabled", up->gameObject().name);
    return {};
}

// Counts the canvases strictly above the object: 0 for a root canvas, 1 for a canvas directly
// inside it.
int nesting(const GameObject& go) {
    int n = 0;
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (uiFind<const Canvas>(t->gameObject(), kCanvas)) ++n;
    return n;
}

// Catches taps: an enabled graphic with raycastTarget, or an enabled selectable without a graphic.
bool catchesTaps(const GameObject& go) {
    // hasGraphic is set before the graphic's state is looked at. An object whose graphic is
    // disabled or has raycastTarget off therefore catches nothing, even with an enabled selectable
    // beside it.
    bool hasGraphic = false, selectable = false;
    for (const Component* c : go.components()) {
        if (c->isDestroying()) continue;
        const uint8_t k = uiKind(*c);
        if (k & kGraphic) {
            hasGraphic = true;
            const auto* g = static_cast<const Graphic*>(c);
            if (g->enabled() && g->raycastTarget) return true;
        }
        if ((k & kSelectable) && c->enabled()) selectable = true;
    }
    return !hasGraphic && selectable;
}

// The topmost object under the point within one canvas, in drawing order (depth first, children
// after their parent, later siblings after earlier ones); nested canvases are layers of their own.
void hitWithin(const GameObject& go, const Frame& fr, Vec2 point, const GameObject*& hit) {
    // Later matches overwrite earlier ones, so the last in drawing order wins: if a parent and its
    // two children all contain the point, the second child is left in hit. Children are searched
    // even when the parent misses, since they may extend beyond its rect.
    if (catchesTaps(go) && fr.screen().contains(point)) hit = &go;
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.child(i)->gameObject();
        // activeSelf is enough here, because hitTest passes in only canvases active in the
        // hierarchy and inactive branches are cut on the way down.
        if (!child.activeSelf() || child.isDestroying()) continue;
        if (uiFind<const Canvas>(child, kCanvas)) continue;
        hitWithin(child, childFrame(fr, child), point, hit);
    }
}

// Passes over disabled selectables, so the climb in hitTest goes on to the parent. interactable is
// left for the caller, because a non-interactable widget stops the tap.
Selectable* selectableAt(const GameObject& go) {
    for (Component* c : go.components())
        if (!c->isDestroying() && (uiKind(*c) & kSelectable) && c->enabled())
            return static_cast<Selectable*>(c);
    return nullptr;
}

// Unlike selectableAt, this also returns a disabled component, so that whyNotPressable can name it
// as the reason. Sliders are left out: a press lands at the centre, which would set them to the
// middle of their range.
Selectable* pressTarget(const GameObject& go) {
    for (Component* c : go.components())
        if (auto* s = dynamic_cast<Selectable*>(c); s && !s->isDestroying() && !dynamic_cast<Slider*>(s))
            return s;
    return nullptr;
}

}  // namespace

namespace {
std::function<bool(Vec2)>& tapCover() {
    static std::function<bool(Vec2)> f;
    return f;
}
}  // namespace

void setTapCover(std::function<bool(Vec2)> covers) {
    tapCover() = std::move(covers);
}

Selectable* hitTest(Vec2 point) {
    // The cover is asked before any canvas, and an empty function counts as no cover.
    if (tapCover() && tapCover()(point)) return nullptr;
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    const Vec2 screen = screenSize();
    std::vector<Canvas*> layers;
    for (Canvas* c : liveCanvases(*e))
        if (canvasProblem(*c).empty()) layers.push_back(c);
    // Drawing order; the stable sort keeps creation order among equals.
    std::stable_sort(layers.begin(), layers.end(), [](const Canvas* a, const Canvas* b) {
        // With equal sortingOrder the more deeply nested canvas sorts later and so lies on top: at
        // order 0, a canvas nested once is tried before its root.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return nesting(a->gameObject()) < nesting(b->gameObject());
    });
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const GameObject* hit = nullptr;
        const GameObject& root = (*it)->gameObject();
        hitWithin(root, frameOf(root, screen), point, hit);
        // Only a canvas with no hit lets the point through to the layer below. Once something is
        // hit, the search ends here, whether or not a selectable is found.
        if (!hit) continue;
        // The tap goes to the nearest selectable at or above what caught it.
        for (const Transform* t = &hit->transform(); t; t = t->parent())
            if (Selectable* s = selectableAt(t->gameObject())) return s->interactable ? s : nullptr;
        return nullptr;
    }
    return nullptr;
}

Selectable* tap(Vec2 point) {
    Selectable* s = hitTest(point);
    if (!s) return nullptr;
    // The handle is taken before the callback runs, since afterwards it is the way to ask whether
    // the widget still exists.
    Handle h = s->handle();
    s->tapped(point, screenRectOf(s->gameObject(), screenSize()));
    // The tap may have destroyed it; it stays valid until the end of the frame.
    return Engine::current().component(h) ? s : nullptr;
}

// Checks the object, then its component, then its canvas, and returns the first obstacle. It
// judges the widget's own state, not whether the tap cover or another widget lies over it.
std::optional<std::string> whyNotPressable(const GameObject& go) {
    if (go.isDestroying()) return fmt::format("\"{}\" is being destroyed", go.name);
    if (!go.activeInHierarchy()) return fmt::format("\"{}\" is not active", go.name);
    Selectable* s = pressTarget(go);
    if (!s) return fmt::format("\"{}\" has no button", go.name);
    if (!s->enabled()) return fmt::format("the {} of \"{}\" is disabled", s->type().name, go.name);
    if (!s->interactable) return fmt::format("\"{}\" is not interactable", go.name);
    const Canvas* canvas = go.GetComponentInParent<Canvas>();
    if (!canvas) return fmt::format("\"{}\" is not on a canvas", go.name);
    if (std::string p = canvasProblem(*canvas); !p.empty()) return p;
    return std::nullopt;
}

bool press(GameObject& go) {
    // A returned reason converts to true, so any obstacle refuses the press. Past this point
    // pressTarget is known to find a component.
    if (whyNotPressable(go)) return false;
    Selectable* s = pressTarget(go);
    const Rect r = screenRectOf(go, screenSize());
    s->tapped(r.center(), r);
    return true;
}

std::optional<std::string> pressByName(std::string_view name) {
    Engine* e = Engine::currentOrNull();
    if (!e) return std::string("no engine is running");
    GameObject* withButton = nullptr;
    GameObject* named = nullptr;
    // Every object is visited, but once a button is found the rest are ignored. If two active
    // objects share the name and only the second has a button, the second is pressed; the first
    // only serves the error message.
    e->forEachObject([&](GameObject& go) {
        if (withButton || go.name != name || !go.activeInHierarchy()) return;
        if (!named) named = &go;
        if (go.GetComponent<Button>()) withButton = &go;
    });
    if (!withButton) {
        if (named) return fmt::format("\"{}\" has no button", name);
        return fmt::format("no active object named \"{}\"", name);
    }
    if (auto why = whyNotPressable(*withButton)) return why;
    const Rect r = screenRectOf(*withButton, screenSize());
    withButton->GetComponent<Button>()->tapped(r.center(), r);
    return std::nullopt;
}

std::vector<std::string> checkWiring(Engine& e) {
    std::vector<std::string> lines;
    for (Selectable* s : e.findObjectsOfType<Selectable>(true))
        for (auto& l : s->checkWiring()) lines.push_back(std::move(l));
    for (const auto& l : lines) Log::error(l);
    return lines;
}

std::vector<std::string> checkWiring() {
    return checkWiring(Engine::current());
}

// Looking up the UiState is the whole effect: its constructor adds the scene-load hook.
void install(Engine& e) {
    stateOf(e);
}

void registerCanvas(Canvas& c) {
    stateOf(c.gameObject().engine()).canvases.push_back(c.handle());
}

std::vector<Canvas*> liveCanvases(Engine& e) {
    std::vector<Canvas*> out;
    liveCanvases(e, out);
    return out;
}

void liveCanvases(Engine& e, std::vector<Canvas*>& out) {
    auto& list = stateOf(e).canvases;
    // Pruning has to come first: the loop below uses each resolved pointer without a null check.
    std::erase_if(list, [&](Handle h) { return e.component(h) == nullptr; });
    out.clear();
    for (Handle h : list) {
        auto* c = static_cast<Canvas*>(e.component(h));
        // Inactive canvases are left out of the result but stay in the list, so they count again
        // once reactivated.
        if (!c->isDestroying() && c->gameObject().activeInHierarchy()) out.push_back(c);
    }
}

}  // namespace eng::ui
