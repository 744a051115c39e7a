/*
 * Turns the frame's touches into a 2D axis per named screen area. Enabled areas register with the
 * engine's PadState, whose frame step assigns fingers to areas and stores the pixels each one
 * moved; axis() scales those pixels when it is read. Scripted drags wait in pendingFeed_ and join
 * at the next step. The free functions look areas up by name in the current engine: getAxis sees
 * enabled areas only, while setEnabled and isEnabled also find inactive ones.
 */
#include "platform/touchpad/TouchPad.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace eng::touchpad {

namespace {

std::function<float()>& sensitivitySource() {
    static std::function<float()> source;
    return source;
}

std::function<bool(const input::Touch&)>& touchFilter() {
    static std::function<bool(const input::Touch&)> filter;
    return filter;
}

// Pixels to axis units, in double so that a value written with three decimals rounds as written.
float toAxis(float px, double scale) {
    // Rounds to thousandths: 7 px at scale 0.02 gives 0.14, and 1.23 px gives 0.0246, stored as
    // 0.025.
    return static_cast<float>(std::round(px * scale * 1000.0) / 1000.0);
}

}  // namespace

// The enabled areas of one engine, and the per-frame step that feeds them from the touches. The
// step runs right after the input's, before the per-frame updates read the axes.
class PadState {
  public:
    explicit PadState(Engine& e) : engine_(&e) {
        // Creating the input service first puts its hook ahead of the one added below. In the
        // other order the areas would work from the previous frame's touches.
        input::InputState::of(e);  // its hook first: the touches must be this frame's
        e.preUpdateHooks().add([this] { frame(); });
    }
    static PadState& of(Engine& e) { return e.service<PadState>(); }

    // Handles are stored, not pointers, so an area that no longer resolves is skipped by the null
    // checks in area() and frame().
    void add(const TouchArea& a) { areas_.push_back(a.handle()); }
    void remove(const TouchArea& a) { std::erase(areas_, a.handle()); }

    TouchArea* area(std::string_view name) const {
        // When two enabled areas share a name, the one enabled first wins.
        for (Handle h : areas_)
            if (auto* a = static_cast<TouchArea*>(engine_->component(h)); a && a->areaName() == name)
                return a;
        return nullptr;
    }

    // One step per frame: ask the filter about new touches, then for each area load the scripted
    // drag, follow the owning finger, or look for a new finger to own.
    void frame() {
        auto& in = input::InputState::of(*engine_);
        Vec2 screen = in.screenSize();
        auto touches = in.touches();
        // Fingers that began this frame on something else (a button over the area) are skipped.
        claimed_.clear();
        // Runs before the area loop so that a finger taken by a widget is closed to every area.
        if (const auto& f = touchFilter())
            for (const auto& t : touches)
                if (t.phase == input::TouchPhase::Began && f(t)) claimed_.push_back(t.fingerId);
        for (Handle h : areas_) {
            auto* a = static_cast<TouchArea*>(engine_->component(h));
            if (!a) continue;
            // Assigned, not added: this discards the last frame's movement, so a resting finger
            // reads 0 and a scripted drag lasts exactly one frame.
            a->frameDelta_ = a->pendingFeed_;
            a->pendingFeed_ = {};
            if (!a->touchEnabled) {
                // Also drops the owner. A finger still down when touches are enabled again is not
                // picked up, because only a touch in its Began phase can take an area.
                a->release();
                continue;
            }
            if (a->owner_) {
                auto it = std::find_if(touches.begin(), touches.end(),
                                       [&](const input::Touch& t) { return t.fingerId == *a->owner_; });
                // The finger vanished without an Ended or Canceled phase. The area is freed, and
                // any scripted movement loaded above still counts for this frame.
                if (it == touches.end()) {
                    a->owner_.reset();
                    continue;
                }
                // Added before the phase check, so the movement of the lifting frame is not lost.
                a->frameDelta_ = a->frameDelta_ + it->deltaPosition;
                if (it->phase == input::TouchPhase::Ended || it->phase == input::TouchPhase::Canceled)
                    a->owner_.reset();
                continue;
            }
            for (const auto& t : touches) {
                if (t.phase != input::TouchPhase::Began) continue;
                if (std::find(claimed_.begin(), claimed_.end(), t.fingerId) != claimed_.end()) continue;
                // Pixels to screen fractions: x = 960 on a 1920 wide screen gives 0.5. A
                // zero-sized screen gives 0 instead of a division by zero.
                Vec2 n{screen.x > 0 ? t.position.x / screen.x : 0,
                       screen.y > 0 ? t.position.y / screen.y : 0};
                if (!a->contains(n)) continue;
                a->owner_ = t.fingerId;
                a->frameDelta_ = a->frameDelta_ + t.deltaPosition;
                claimed_.push_back(t.fingerId);  // one area per finger, also on a shared edge
                break;
            }
        }
    }

  private:
    Engine* engine_;
    std::vector<Handle> areas_;  // enabled areas in the order they were enabled
    std::vector<int> claimed_;   // fingers of this frame that no (further) area may take
};

// ---------------------------------------------------------------- TouchArea

const std::string& TouchArea::areaName() const {
    return gameObject().name;
}

// All four edges are inclusive, so neighbouring areas can both contain a point on their shared
// edge; frame() then gives the finger to the area enabled first.
bool TouchArea::contains(Vec2 n) const {
    return n.x >= rectX && n.x <= rectX + rectWidth && n.y >= rectY && n.y <= rectY + rectHeight;
}

Vec2 TouchArea::axis() const {
    if (!isActiveAndEnabled() || !touchEnabled) return {};
    // 50 px at sensitivity 1.5 gives 50 × 0.02 × 1.5 = 1.5. The sensitivity is read on each call,
    // so a change shows at once, even within a frame.
    double s = 2.0 / 100.0 * static_cast<double>(sensitivity());
    Vec2 v{toAxis(frameDelta_.x, s), toAxis(frameDelta_.y, s)};
    if (invertX) v.x = -v.x;
    if (invertY) v.y = -v.y;
    return v;
}

void TouchArea::release() {
    owner_.reset();
    frameDelta_ = {};
    pendingFeed_ = {};
}

void TouchArea::OnEnable() {
    PadState::of(gameObject().engine()).add(*this);
}

void TouchArea::OnDisable() {
    // Clears the finger and movement so that a later OnEnable starts from rest.
    release();
    if (auto* s = gameObject().engine().findService<PadState>()) s->remove(*this);
}

void TouchArea::reflect(TypeBuilder<TouchArea>& b) {
    b.field("rectX", &TouchArea::rectX)
        .field("rectY", &TouchArea::rectY)
        .field("rectWidth", &TouchArea::rectWidth)
        .field("rectHeight", &TouchArea::rectHeight)
        .field("touchEnabled", &TouchArea::touchEnabled)
        .field("invertX", &TouchArea::invertX)
        .field("invertY", &TouchArea::invertY)
        .field("axisX", ValueKind::Float, [](const TouchArea& a) { return Value(a.axis().x); })
        .field("axisY", ValueKind::Float, [](const TouchArea& a) { return Value(a.axis().y); });
}

// ---------------------------------------------------------------- TouchPad

std::vector<TouchArea*> TouchPad::controls() const {
    std::vector<TouchArea*> out;
    // The true includes inactive objects; without it SetControlsActive(true) could not find the
    // areas it had switched off.
    gameObject().GetComponentsInChildren<TouchArea>(out, true);
    return out;
}

void TouchPad::SetControlsActive(bool on) {
    for (auto* a : controls()) a->gameObject().SetActive(on);
}

void TouchPad::EnableAllTouches() {
    for (auto* a : controls()) a->touchEnabled = true;
}

void TouchPad::DisableAllTouches() {
    // axis() returns 0 from this moment; the owning finger is let go at the next frame step.
    for (auto* a : controls()) a->touchEnabled = false;
}

void TouchPad::reflect(TypeBuilder<TouchPad>& b) {
    b.op("SetControlsActive", &TouchPad::SetControlsActive)
        .op("EnableAllTouches", &TouchPad::EnableAllTouches)
        .op("DisableAllTouches", &TouchPad::DisableAllTouches);
}

// ---------------------------------------------------------------- static API

namespace {

// Any area of that name, on an active object or not.
TouchArea* anyArea(Engine& e, std::string_view name) {
    for (auto* a : e.findObjectsOfType<TouchArea>(true))
        if (a->areaName() == name) return a;
    return nullptr;
}

}  // namespace

Vec2 getAxis(std::string_view name) {
    Engine* e = Engine::currentOrNull();
    if (!e) return {};
    auto* s = e->findService<PadState>();
    // An unknown name, a disabled area and a resting finger all give the same zero axis.
    auto* a = s ? s->area(name) : nullptr;
    return a ? a->axis() : Vec2{};
}

bool setEnabled(std::string_view name, bool on) {
    Engine* e = Engine::currentOrNull();
    TouchArea* a = e ? anyArea(*e, name) : nullptr;
    if (!a) return false;
    a->touchEnabled = on;
    return true;
}

bool isEnabled(std::string_view name) {
    Engine* e = Engine::currentOrNull();
    TouchArea* a = e ? anyArea(*e, name) : nullptr;
    // Stricter than setEnabled: an area on an inactive object reports false even when its
    // touchEnabled flag is set.
    return a && a->isActiveAndEnabled() && a->touchEnabled;
}

void setAllControlsActive(bool on) {
    if (Engine* e = Engine::currentOrNull())
        for (auto* a : e->findObjectsOfType<TouchArea>(true)) a->gameObject().SetActive(on);
}

void enableAllTouches() {
    if (Engine* e = Engine::currentOrNull())
        for (auto* a : e->findObjectsOfType<TouchArea>(true)) a->touchEnabled = true;
}

bool drag(std::string_view name, float dx, float dy) {
    Engine* e = Engine::currentOrNull();
    if (!e) return false;
    auto* s = e->findService<PadState>();
    if (TouchArea* a = s ? s->area(name) : nullptr) {
        // Calls made before the next step add up: (10, 0) and then (5, 0) feed 15 px, which is 0.3
        // on the axis at sensitivity 1.
        if (a->touchEnabled) a->pendingFeed_ = a->pendingFeed_ + Vec2{dx, dy};
        return true;
    }
    // The area exists but is not enabled: the drag is dropped, yet the result is still true.
    return anyArea(*e, name) != nullptr;
}

void setSensitivitySource(std::function<float()> source) {
    sensitivitySource() = std::move(source);
}

// An empty function removes the filter, since frame() tests it before use.
void setTouchFilter(std::function<bool(const input::Touch&)> claimedElsewhere) {
    touchFilter() = std::move(claimedElsewhere);
}

float sensitivity() {
    auto& s = sensitivitySource();
    return s ? s() : 1.f;
}

TouchPad* find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findObjectOfType<TouchPad>() : nullptr;
}

TouchPad& create(Engine& e, std::string_view objectName, std::span<const AreaSpec> areas) {
    auto batch = e.batch();
    auto& root = e.createObject(std::string(objectName));
    auto& pad = root.AddComponent<TouchPad>();
    for (const auto& area : areas) {
        auto& go = e.createObject(area.name, &root.transform());
        go.AddComponent<TouchArea>([&](TouchArea& a) { a.setRect(area.x, area.y, area.width, area.height); });
    }
    return pad;
}

std::vector<AreaSpec> gridLayout() {
    std::vector<AreaSpec> out;
    // i % 5 is the column and i / 5 the row: i = 7 gives Touchpad8 at x = 0.4, y = 0.5, the third
    // column of the upper row.
    for (int i = 0; i < 10; ++i)
        out.push_back({fmt::format("Touchpad{}", i + 1), (i % 5) * 0.2f, (i / 5) * 0.5f, 0.2f, 0.5f});
    return out;
}

}  // namespace eng::touchpad
