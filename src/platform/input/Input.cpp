/*
 * Turns queued raw input into one consistent state per frame and sends pointer drags to
 * components. Feeding calls append events to a queue; beginFrame clears last frame's edges,
 * applies the events through apply, holds back those that would hide a change, then updates the
 * axes and dispatches drags. Touches and the real mouse share one pointer and one left button, so
 * mouse-style queries also answer to a finger. While applying, pointer presses, moves and releases
 * are collected in a second list, which dispatchDrags matches to the components chosen at press
 * time. Queries only read the finished state, so their answers follow the last beginFrame.
 */
#include "platform/input/Input.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng::input {

namespace {

// A touch that ends within kTapMaxDuration of its start is a tap; a touch that begins within
// kTapInterval of the last tap's end and within kTapRadius of it counts one more tap.
constexpr double kTapMaxDuration = 0.5;
// Measured from the end of the last tap to the start of the next touch, both in frame time: a tap
// ending at 10.0 and a touch beginning at 10.2 count as a double tap, one beginning at 10.4 starts
// again at 1.
constexpr double kTapInterval = 0.3;
constexpr float kTapRadius = 50.f;

// Key names are stored and looked up in lower case. The cast to unsigned char matters because
// std::tolower is undefined for negative char values.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Lets keyPress skip building a lowered copy when the name is already in stored form, which is the
// usual case for queries made each frame.
bool hasUpper(std::string_view s) {
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}

// "mouse 0" to "mouse 2": the mouse button a key name stands for, or -1.
int mouseButtonOf(std::string_view name) {
    // The length test comes first, so name[6] is in range. "mouse 1" gives 1, while "mouse 3"
    // gives -1 and is then looked up as an ordinary key.
    if (name.size() == 7 && name.substr(0, 6) == "mouse " && name[6] >= '0' && name[6] <= '2')
        return name[6] - '0';
    return -1;
}

// Goes through the public define calls, so a later definition with the same name replaces a
// default instead of adding a second one.
void defaults(InputState& s) {
    using S = AxisDef::Source;
    auto keys = [](const char* name, const char* neg, const char* pos, const char* altNeg,
                   const char* altPos) {
        AxisDef a;
        a.name = name;
        a.negative = neg;
        a.positive = pos;
        a.altNegative = altNeg;
        a.altPositive = altPos;
        return a;
    };
    // Motion axes report movement times sensitivity with no smoothing: a pointer delta of 10
    // pixels reads as 10 * 0.1 = 1.
    auto motion = [](const char* name, S source) {
        AxisDef a;
        a.name = name;
        a.source = source;
        a.sensitivity = 0.1f;
        a.dead = 0;
        return a;
    };
    s.defineAxis(keys("Horizontal", "left", "right", "a", "d"));
    s.defineAxis(keys("Vertical", "down", "up", "s", "w"));
    s.defineAxis(motion("Mouse X", S::PointerX));
    s.defineAxis(motion("Mouse Y", S::PointerY));
    s.defineAxis(motion("Mouse ScrollWheel", S::Wheel));
    s.defineButton({"Fire1", {"left ctrl", "mouse 0"}});
    s.defineButton({"Fire2", {"left alt", "mouse 1"}});
    s.defineButton({"Fire3", {"left shift", "mouse 2"}});
    s.defineButton({"Jump", {"space"}});
    s.defineButton({"Crouch", {"c"}});
    s.defineButton({"Submit", {"return", "enter"}});
    s.defineButton({"Cancel", {"escape"}});
}

}  // namespace

InputState::InputState() {
    defaults(*this);
}

// The hook captures this, so the object must stay at its address for as long as the engine can run
// its hooks. Unscaled time keeps tap timing and axis smoothing independent of the game's time
// scale.
InputState::InputState(Engine& e) : engine_(&e) {
    defaults(*this);
    e.preUpdateHooks().add([this] {
        const auto& t = engine_->time();
        beginFrame(t.unscaledTime, t.unscaledDeltaTime);
    });
}

InputState& InputState::of(Engine& e) {
    return e.service<InputState>();
}

// The fallback is a single shared object with the default axes and buttons, so queries without an
// engine still get an answer. Its state changes frame only when someone calls beginFrame on it.
InputState& InputState::current() {
    if (Engine* e = Engine::currentOrNull()) return of(*e);
    static InputState detached;
    return detached;
}

// ---------------------------------------------------------------- feeding

void InputState::push(Event ev) {
    queue_.push_back(std::move(ev));
}

InputState::Event InputState::event(Ev type, int id, Vec2 pos) {
    Event e;
    e.type = type;
    e.id = id;
    e.pos = pos;
    return e;
}

void InputState::touchDown(int fingerId, Vec2 pos) {
    push(event(Ev::TouchDown, fingerId, pos));
}
void InputState::touchMove(int fingerId, Vec2 pos) {
    push(event(Ev::TouchMove, fingerId, pos));
}
void InputState::touchUp(int fingerId, Vec2 pos) {
    push(event(Ev::TouchUp, fingerId, pos));
}
void InputState::touchCancel(int fingerId) {
    push(event(Ev::TouchCancel, fingerId));
}

void InputState::mouseMove(Vec2 pos) {
    push(event(Ev::MouseMove, 0, pos));
    // Only moves with the left button down become touch moves, since a touch has no hover. If the
    // mode is switched on in mid-press, apply drops these moves because no such finger is down.
    if (mouseAsTouch_ && queueMouseHeld_) {
        Event t = event(Ev::TouchMove, kMouseFingerId, pos);
        t.simulated = true;
        push(std::move(t));
    }
    // Kept apart from pointer_, which changes only in beginFrame. After a queued move to (100,
    // 50), a press queued in the same frame must start its touch at (100, 50), not at last frame's
    // position.
    queueMousePos_ = pos;
}

void InputState::mouseButton(int button, bool down) {
    // The button number later indexes the three-element mouse_ array in conflicts and apply, so it
    // has to be checked before it is queued.
    if (button < 0 || button > 2) return;
    Event e = event(Ev::MouseButton, button);
    e.down = down;
    push(std::move(e));
    if (button != 0) return;
    // A repeated press or release leaves the held state as it was and must not queue a second
    // touch event.
    if (mouseAsTouch_ && down != queueMouseHeld_) {
        Event t = event(down ? Ev::TouchDown : Ev::TouchUp, kMouseFingerId, queueMousePos_);
        t.simulated = true;
        push(std::move(t));
    }
    queueMouseHeld_ = down;
}

void InputState::mouseWheel(float notches) {
    Event e = event(Ev::Wheel);
    e.value = notches;
    push(std::move(e));
}

void InputState::key(std::string_view name, bool down) {
    Event e = event(Ev::Key);
    e.name = lower(name);
    e.down = down;
    push(std::move(e));
}

// The name keeps its case, unlike a key name, because buttonPress looks it up by the exact name of
// the button definition.
void InputState::virtualButton(std::string_view name, bool down) {
    Event e = event(Ev::VButton);
    e.name = std::string(name);
    e.down = down;
    push(std::move(e));
}

// Takes effect at once instead of going through the queue: axisRaw sees it immediately, the
// smoothed value of a key axis at the next updateAxes. Passing nullopt hands the axis back to its
// source, and a key axis then moves on from the last virtual value.
void InputState::setVirtualAxis(std::string_view name, std::optional<float> value) {
    for (auto& a : axes_)
        if (a.def.name == name) {
            a.virtualValue = value;
            return;
        }
    reportUnknown("axis", name);
}

// Redefining an axis swaps only its definition; the current smoothed value and any virtual value
// carry over.
void InputState::defineAxis(AxisDef def) {
    for (auto& a : axes_)
        if (a.def.name == def.name) {
            a.def = std::move(def);
            return;
        }
    Axis a;
    a.def = std::move(def);
    axes_.push_back(std::move(a));
}

void InputState::defineButton(ButtonDef def) {
    for (auto& k : def.keys) k = lower(k);
    for (auto& b : buttons_)
        if (b.name == def.name) {
            b = std::move(def);
            return;
        }
    buttons_.push_back(std::move(def));
}

// ---------------------------------------------------------------- the frame

int InputState::findTouch(int fingerId) const {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

// An event that would undo a change its key, button or finger already made this frame waits for
// the next frame, so that a press and release inside one frame still show a down frame and then
// an up frame, and a touch that begins and ends at once is seen as Began first.
bool InputState::conflicts(const Event& ev) {
    // True only for a reversal of something that changed this frame. A key pressed this frame
    // makes its release wait, while a repeated press has held equal to down and passes.
    auto against = [](const Press& p, bool down) { return p.changed() && p.held != down; };
    switch (ev.type) {
        case Ev::TouchDown: {
            // An ended touch stays listed until the next beginFrame. Without the wait, apply would
            // take the finger for one that is still down and drop the new touch.
            int i = findTouch(ev.id);
            return i >= 0 &&
                   (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled);
        }
        case Ev::TouchUp:
        case Ev::TouchCancel: {
            int i = findTouch(ev.id);
            return i >= 0 && touches_[i].phase == TouchPhase::Began;
        }
        case Ev::MouseButton:
            return against(mouse_[ev.id], ev.down);
        case Ev::Key: {
            auto it = keys_.find(ev.name);
            return it != keys_.end() && against(it->second, ev.down);
        }
        case Ev::VButton: {
            auto it = vbuttons_.find(ev.name);
            return it != vbuttons_.end() && against(it->second, ev.down);
        }
        default:
            return false;
    }
}

void InputState::pushPointer(int pointerId, Vec2 pos, Vec2 delta, int kind) {
    // Several moves of one pointer in a frame reach the handlers as one.
    if (kind == 1 && !pointerEvents_.empty()) {
        // Only the newest entry is a candidate, so order against presses, releases and other
        // pointers is kept. Moves of (3, 0) and (2, 0) in a row become one move with delta (5, 0).
        Move& last = pointerEvents_.back();
        if (last.pointerId == pointerId && last.kind == 1) {
            last.pos = pos;
            last.delta = last.delta + delta;
            return;
        }
    }
    pointerEvents_.push_back({pointerId, pos, delta, kind});
}

void InputState::apply(const Event& ev, double now) {
    switch (ev.type) {
        case Ev::TouchDown: {
            if (findTouch(ev.id) >= 0) return;  // already down
            Touch t;
            t.fingerId = ev.id;
            t.position = ev.pos;
            t.phase = TouchPhase::Began;
            t.simulated = ev.simulated;
            // Compares with the last completed tap. After a touch held too long, lastTapTime_ is
            // -1e9, so the time test fails and the count restarts at 1.
            bool again =
                now - lastTapTime_ <= kTapInterval &&
                distance(Vec3{ev.pos.x, ev.pos.y, 0}, Vec3{lastTapPos_.x, lastTapPos_.y, 0}) <= kTapRadius;
            t.tapCount = again ? lastTapCount_ + 1 : 1;
            touches_.push_back(t);
            touchStart_.push_back(now);
            // A simulated touch stops here because the mouse event queued with it already drives
            // the pointer and the drags; going on would deliver each drag twice.
            if (ev.simulated) return;
            // The first finger down becomes the mouse pointer and holds the left button until it
            // lifts. Fingers that land meanwhile still produce their own drags but leave the
            // pointer alone, and none of them inherits the role when the first one lifts.
            if (!primaryFinger_) {
                primaryFinger_ = ev.id;
                pointer_ = ev.pos;
                mouse_[0].set(true);
                mouseFromDevice_ = false;
            }
            pushPointer(ev.id, ev.pos, {}, 0);
            return;
        }
        case Ev::TouchMove: {
            int i = findTouch(ev.id);
            if (i < 0) return;
            Touch& t = touches_[i];
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return;
            Vec2 d = ev.pos - t.position;
            t.deltaPosition = t.deltaPosition + d;
            t.position = ev.pos;
            // Began survives a move in the same frame, so a component polling once per frame
            // doesn't miss the start of the touch.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            if (t.simulated) return;
            if (primaryFinger_ == ev.id) {
                pointer_ = ev.pos;
                pointerDelta_ = pointerDelta_ + d;
            }
            pushPointer(ev.id, ev.pos, d, 1);
            return;
        }
        case Ev::TouchUp:
        case Ev::TouchCancel: {
            int i = findTouch(ev.id);
            if (i < 0) return;
            Touch& t = touches_[i];
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return;
            Vec2 d{};
            if (ev.type == Ev::TouchUp) {
                d = ev.pos - t.position;
                t.deltaPosition = t.deltaPosition + d;
                t.position = ev.pos;
                t.phase = TouchPhase::Ended;
                // Only a short touch is remembered as a tap, with its count, for the next touch to
                // build on. A cancelled touch leaves the tap memory unchanged.
                if (now - touchStart_[i] <= kTapMaxDuration) {
                    lastTapTime_ = now;
                    lastTapPos_ = t.position;
                    lastTapCount_ = t.tapCount;
                } else {
                    lastTapTime_ = -1e9;
                }
            } else {
                t.phase = TouchPhase::Canceled;
            }
            if (t.simulated) return;
            if (primaryFinger_ == ev.id) {
                pointer_ = t.position;
                pointerDelta_ = pointerDelta_ + d;
                mouse_[0].set(false);
                primaryFinger_.reset();
            }
            // The release may be at a new position, so the last stretch goes out as a move first
            // and drag handlers see the final delta before the end.
            if (d.x != 0 || d.y != 0) pushPointer(ev.id, t.position, d, 1);
            pushPointer(ev.id, t.position, {}, 2);
            return;
        }
        case Ev::MouseMove: {
            Vec2 d = ev.pos - pointer_;
            pointer_ = ev.pos;
            pointerDelta_ = pointerDelta_ + d;
            // Moves without a press on the real mouse change the pointer but create no drag
            // events. The second test keeps a left button held by a finger from being treated as a
            // mouse drag.
            if (mouse_[0].held && mouseFromDevice_) pushPointer(kMousePointerId, ev.pos, d, 1);
            return;
        }
        case Ev::MouseButton: {
            mouse_[ev.id].set(ev.down);
            if (ev.id != 0) return;
            // The flag pairs each mouse press with one release in the pointer list; a repeated
            // press finds it set and adds nothing.
            if (ev.down && !mouseFromDevice_) {
                mouseFromDevice_ = true;
                pushPointer(kMousePointerId, pointer_, {}, 0);
            } else if (!ev.down && mouseFromDevice_) {
                mouseFromDevice_ = false;
                pushPointer(kMousePointerId, pointer_, {}, 2);
            }
            return;
        }
        case Ev::Wheel:
            wheel_ += ev.value;
            return;
        case Ev::Key:
            keys_[ev.name].set(ev.down);
            return;
        case Ev::VButton:
            vbuttons_[ev.name].set(ev.down);
            return;
    }
}

// The order matters: last frame's edges, ended touches and deltas are cleared first, then events
// are applied, then axes read the new key state, and drags go out last so handlers see the
// finished frame.
void InputState::beginFrame(double now, float dt) {
    for (auto& p : mouse_) p.down = p.up = false;
    for (auto& [k, p] : keys_) p.down = p.up = false;
    for (auto& [k, p] : vbuttons_) p.down = p.up = false;
    // Walks backwards so that an erase doesn't shift entries still to be visited. touchStart_ runs
    // parallel to touches_ and must lose the same index.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            touchStart_.erase(touchStart_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    pointerDelta_ = {};
    wheel_ = 0;
    pointerEvents_.clear();

    // Names what an event acts on, with a prefix so that finger 1, mouse button 1 and a key called
    // "1" stay distinct as "t1", "m1" and "k1". Pointer moves and the wheel get an empty name and
    // are never deferred.
    auto entity = [](const Event& e) -> std::string {
        switch (e.type) {
            case Ev::TouchDown:
            case Ev::TouchMove:
            case Ev::TouchUp:
            case Ev::TouchCancel:
                return fmt::format("t{}", e.id);
            case Ev::MouseButton:
                return fmt::format("m{}", e.id);
            case Ev::Key:
                return "k" + e.name;
            case Ev::VButton:
                return "v" + e.name;
            default:
                return {};
        }
    };
    std::vector<Event> events = std::move(queue_);
    queue_.clear();
    std::vector<Event> later;
    std::unordered_set<std::string> deferred;
    for (auto& ev : events) {
        std::string key = entity(ev);
        // Once one event of a key, button or finger waits, its later ones wait too, or they would
        // overtake it. Press, release, press in one frame therefore shows the first press now, the
        // release next frame and the second press the frame after.
        if (!key.empty() && (deferred.contains(key) || conflicts(ev))) {
            deferred.insert(key);
            later.push_back(std::move(ev));
            continue;
        }
        apply(ev, now);
    }
    // Restored before drags are dispatched, so input queued by a drag handler lands behind the
    // deferred events and is applied next frame.
    queue_ = std::move(later);

    // A finger that moved and came back within the frame, say +5 then -5 pixels, has no net
    // movement and counts as stationary.
    for (auto& t : touches_)
        if (t.phase == TouchPhase::Moved && t.deltaPosition == Vec2{}) t.phase = TouchPhase::Stationary;
    updateAxes(dt);
    dispatchDrags();
}

// ---------------------------------------------------------------- keys, axes, buttons

InputState::Press InputState::keyPress(std::string_view name) const {
    // Mouse buttons can be used wherever a key name is accepted. Since the primary finger also
    // sets button 0, a button bound to "mouse 0" reacts to touch as well.
    if (int b = mouseButtonOf(name); b >= 0) return mouse_[b];
    auto it = hasUpper(name) ? keys_.find(lower(name)) : keys_.find(name);
    return it == keys_.end() ? Press{} : it->second;
}

bool InputState::keyHeld(std::string_view name) const {
    return keyPress(name).held;
}
bool InputState::keyDown(std::string_view name) const {
    return keyPress(name).down;
}
bool InputState::keyUp(std::string_view name) const {
    return keyPress(name).up;
}

// Logs each unknown name once per InputState, as queries tend to repeat every frame. The kind is
// part of the key, so an axis and a button with the same name are reported separately.
void InputState::reportUnknown(std::string_view what, std::string_view name) const {
    std::string key = fmt::format("{}:{}", what, name);
    if (reported_.contains(key)) return;
    reported_[key] = true;
    Log::error(fmt::format("Input {} '{}' is not set up", what, name));
}

const InputState::Axis* InputState::findAxis(std::string_view name) const {
    for (auto& a : axes_)
        if (a.def.name == name) return &a;
    reportUnknown("axis", name);
    return nullptr;
}

// Leaves reporting to its callers, unlike findAxis, which logs a missing name itself.
const ButtonDef* InputState::findButton(std::string_view name) const {
    for (auto& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

float InputState::axisRawOf(const Axis& a) const {
    float v = 0;
    // A virtual value replaces the source altogether, but the axis's invert setting still applies
    // to it.
    if (a.virtualValue) {
        v = *a.virtualValue;
    } else {
        switch (a.def.source) {
            case AxisDef::Source::Keys: {
                bool pos =
                    keyHeld(a.def.positive) || (!a.def.altPositive.empty() && keyHeld(a.def.altPositive));
                bool neg =
                    keyHeld(a.def.negative) || (!a.def.altNegative.empty() && keyHeld(a.def.altNegative));
                // Opposite directions held together cancel out: 1 - 1 = 0.
                v = (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f);
                break;
            }
            case AxisDef::Source::PointerX:
                v = pointerDelta_.x * a.def.sensitivity;
                break;
            case AxisDef::Source::PointerY:
                v = pointerDelta_.y * a.def.sensitivity;
                break;
            case AxisDef::Source::Wheel:
                v = wheel_ * a.def.sensitivity;
                break;
        }
    }
    return a.def.invert ? -v : v;
}

void InputState::updateAxes(float dt) {
    for (auto& a : axes_) {
        if (a.def.source != AxisDef::Source::Keys) continue;
        float target = axisRawOf(a);
        if (a.def.invert) target = -target;  // the smoothed value is inverted when read
        // An on-screen stick is already analog, so its value is taken over directly without
        // smoothing.
        if (a.virtualValue) {
            a.value = target;
            continue;
        }
        // With snap, a value of 0.6 and a target of -1 first drops to 0; at sensitivity 3 and dt
        // 0.1 the step below then gives -0.3. Without snap it would only fall to 0.3.
        if (a.def.snap && a.value * target < 0) a.value = 0;
        a.value = target != 0 ? mathf::moveTowards(a.value, target, a.def.sensitivity * dt)
                              : mathf::moveTowards(a.value, 0, a.def.gravity * dt);
    }
}

float InputState::axis(std::string_view name) const {
    const Axis* a = findAxis(name);
    if (!a) return 0;
    if (a->def.source != AxisDef::Source::Keys) return axisRawOf(*a);
    // The dead zone is tested on the stored, uninverted value, and the sign is flipped only
    // afterwards. It applies to key axes alone, as the others have already returned their raw
    // value.
    float v = std::fabs(a->value) < a->def.dead ? 0.f : a->value;
    return a->def.invert ? -v : v;
}

float InputState::axisRaw(std::string_view name) const {
    const Axis* a = findAxis(name);
    return a ? axisRawOf(*a) : 0.f;
}

InputState::Press InputState::buttonPress(const ButtonDef& b) const {
    Press out;
    for (auto& k : b.keys) {
        Press p = keyPress(k);
        out.held |= p.held;
        out.down |= p.down;
        out.up |= p.up;
    }
    if (auto it = vbuttons_.find(b.name); it != vbuttons_.end()) {
        out.held |= it->second.held;
        out.down |= it->second.down;
        out.up |= it->second.up;
    }
    out.up &= !out.held;  // released only when nothing holds it any more
    return out;
}

bool InputState::button(std::string_view name) const {
    const ButtonDef* b = findButton(name);
    if (!b) reportUnknown("button", name);
    return b && buttonPress(*b).held;
}
bool InputState::buttonDown(std::string_view name) const {
    const ButtonDef* b = findButton(name);
    if (!b) reportUnknown("button", name);
    return b && buttonPress(*b).down;
}
bool InputState::buttonUp(std::string_view name) const {
    const ButtonDef* b = findButton(name);
    if (!b) reportUnknown("button", name);
    return b && buttonPress(*b).up;
}

// ---------------------------------------------------------------- drags

int InputState::addDragArea(const Component& owner, std::function<std::optional<Rect>()> rect, int order) {
    // Ids only count up and are not reused, so removing an old id can't hit a newer area. The
    // owner is kept as a handle and looked up again at each press.
    int id = nextArea_++;
    areas_.push_back({id, owner.handle(), std::move(rect), order});
    return id;
}

void InputState::removeDragArea(int id) {
    std::erase_if(areas_, [id](const DragArea& a) { return a.id == id; });
}

void InputState::pointerPressed(int pointerId, Vec2 pos) {
    // Each pointer has at most one press, so a leftover one is dropped before the new press is
    // recorded.
    std::erase_if(presses_, [&](const PointerPress& p) { return p.pointerId == pointerId; });
    PointerPress press;
    press.pointerId = pointerId;
    press.pressPosition = press.position = pos;
    if (engine_) {
        // The topmost area under the press takes it; the world behind only gets what no area took.
        const DragArea* best = nullptr;
        for (const auto& a : areas_) {
            Component* c = engine_->component(a.owner);
            // An area whose owner is gone, inactive or not a drag handler is passed over, so it
            // doesn't block areas below it or the scene.
            if (!c || !c->isActiveAndEnabled() || !dynamic_cast<IDragHandler*>(c)) continue;
            auto r = a.rect ? a.rect() : std::nullopt;
            if (!r || !r->contains(pos)) continue;
            if (!best || a.order >= best->order) best = &a;
        }
        if (best) {
            press.targets.push_back(best->owner);
        } else if (picker_) {
            // Unlike an area, which has one owner, a picked object can supply several targets:
            // each of its active drag handlers gets the drag.
            if (GameObject* go = picker_(pos))
                for (Component* c : go->components())
                    if (!c->isDestroying() && c->isActiveAndEnabled() && dynamic_cast<IDragHandler*>(c))
                        press.targets.push_back(c->handle());
        }
    }
    // A press that nobody took is not stored, and dispatchDrags then ignores the pointer's later
    // moves and release. Targets are fixed here for the whole drag, even if the pointer leaves the
    // area.
    if (!press.targets.empty()) presses_.push_back(std::move(press));
}

void InputState::sendDrag(const PointerPress& p, int kind, Vec2 delta) {
    PointerEventData data{p.pointerId, p.position, delta, p.pressPosition};
    for (Handle h : p.targets) {
        // Looked up for each event because a component can be destroyed in mid-drag. One that is
        // merely disabled still gets its events, including the end. Targets exist only if there
        // was an engine at the press, so engine_ is set here.
        Component* c = engine_->component(h);
        if (!c || c->isDestroying()) continue;
        auto* handler = dynamic_cast<IDragHandler*>(c);
        const char* where = kind == 0 ? "OnBeginDrag" : kind == 1 ? "OnDrag" : "OnEndDrag";
        try {
            if (kind == 0)
                handler->OnBeginDrag(data);
            else if (kind == 1)
                handler->OnDrag(data);
            else
                handler->OnEndDrag(data);
        } catch (...) {
            // An exception is reported against its component and goes no further, so the other
            // targets and the rest of the frame still run.
            engine_->reportException(c, where, std::current_exception());
        }
    }
}

void InputState::dispatchDrags() {
    std::vector<Move> events = std::move(pointerEvents_);
    pointerEvents_.clear();
    for (const Move& m : events) {
        if (m.kind == 0) {
            pointerPressed(m.pointerId, m.pos);
            continue;
        }
        auto it = std::find_if(presses_.begin(), presses_.end(),
                               [&](const PointerPress& p) { return p.pointerId == m.pointerId; });
        if (it == presses_.end()) continue;
        it->position = m.pos;
        if (m.kind == 1) {
            if (!it->dragging) {
                Vec2 from = m.pos - it->pressPosition;
                // Distance is measured from the press, not from the last event. With a threshold
                // of 10, a move to 6 pixels is swallowed; one to 12 sends OnBeginDrag and then
                // OnDrag, both with a delta of 6. The zero-delta test matters at threshold 0,
                // where an unmoved pointer would otherwise start a drag.
                if (from.magnitude() < dragThreshold_ || (m.delta.x == 0 && m.delta.y == 0)) continue;
                it->dragging = true;
                PointerPress copy = *it;
                sendDrag(copy, 0, m.delta);
            }
            PointerPress copy = *it;
            sendDrag(copy, 1, m.delta);
        } else {
            PointerPress done = *it;
            // Removed before the handlers run, so the press is already over when OnEndDrag is
            // called. A press that never became a drag ends without any call.
            presses_.erase(it);
            if (done.dragging) sendDrag(done, 2, {});
        }
    }
}

// The reference points into the live touch list, so copy the touch to keep it beyond this frame. A
// bad index logs an error on every call and returns a shared default touch, whose phase is Began,
// so check the count first.
const Touch& Input::GetTouch(int i) {
    auto t = InputState::current().touches();
    if (i >= 0 && i < static_cast<int>(t.size())) return t[static_cast<size_t>(i)];
    Log::error(fmt::format("Index out of bounds: touch {} of {}", i, t.size()));
    static const Touch none{};
    return none;
}

}  // namespace eng::input
