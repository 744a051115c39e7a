#pragma once
// Player input: the touch list, the mouse-compatible pointer, keyboard keys, named axes and named
// buttons. Raw events are queued by a feeder (the window from SDL events, the headless runner and
// tests from scripts) and turned into this frame's state at the start of every frame, before the
// per-frame updates, so every component sees the same input for the whole frame.
//
// Screen coordinates are pixels with the origin at the lower-left corner, y up.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Engine;
class Component;
class GameObject;
}  // namespace eng

namespace eng::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};  // movement during this frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    bool simulated = false;  // made from the mouse (see setMouseAsTouch)
};

// A screen rectangle in pixels, lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// What a drag handler is told.
struct PointerEventData {
    int pointerId = 0;  // the finger id, or kMousePointerId
    Vec2 position{};
    Vec2 delta{};  // movement since the previous event of this drag
    Vec2 pressPosition{};
};

// Implemented by a component that reacts to pointer drags over its screen area (registered with
// InputState::addDragArea) or over its object's collider (found through the pick callback).
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

// A named axis. Key axes move toward the pressed direction at `sensitivity` per second and back to
// 0 at `gravity` per second; pointer and wheel axes report this frame's movement × `sensitivity`.
struct AxisDef {
    enum class Source { Keys, PointerX, PointerY, Wheel };
    std::string name;
    Source source = Source::Keys;
    std::string negative, positive, altNegative, altPositive;  // key names
    float gravity = 3, sensitivity = 3, dead = 0.001f;
    bool snap = true;  // jump to 0 when the opposite direction is pressed
    bool invert = false;
};

// A named button: held while any of its keys is held ("mouse 0" to "mouse 2" name mouse buttons).
struct ButtonDef {
    std::string name;
    std::vector<std::string> keys;
};

constexpr int kMousePointerId = -1;
constexpr int kMouseFingerId = 1000;  // the finger id of touches made from the mouse

class InputState {
  public:
    explicit InputState(Engine& e);  // hooks beginFrame into the engine's frame
    InputState();                    // detached: fed and stepped by hand
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // The state of an engine; the first use hooks it into the engine's frame.
    static InputState& of(Engine& e);
    // The running engine's state (a detached empty one when no engine is running).
    static InputState& current();

    // ---- feeding: queued, applied at the next beginFrame
    void touchDown(int fingerId, Vec2 pos);
    void touchMove(int fingerId, Vec2 pos);
    void touchUp(int fingerId, Vec2 pos);
    void touchCancel(int fingerId);
    void mouseMove(Vec2 pos);
    void mouseButton(int button, bool down);
    void mouseWheel(float notches);
    void key(std::string_view name, bool down);  // names as in GetKey, case-insensitive
    // On-screen controls that stand in for keys and axes (a jump button, a stick).
    void virtualButton(std::string_view name, bool down);
    void setVirtualAxis(std::string_view name, std::optional<float> value);
    // A desktop without a touch screen: the left mouse button also makes a touch.
    void setMouseAsTouch(bool on) { mouseAsTouch_ = on; }
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 screenSize() const { return screen_; }

    // Turns the queued events into this frame's state and dispatches drags. Runs at the start of
    // every frame; `now` and `dt` are unscaled seconds.
    void beginFrame(double now, float dt);

    // ---- configuration
    void defineAxis(AxisDef def);
    void defineButton(ButtonDef def);
    // Pixels the pointer must move from its press before a drag begins.
    void setDragThreshold(float px) { dragThreshold_ = px; }

    // Screen areas that receive drags (UI panels). `rect` is asked at each press; nullopt means
    // the area is not on screen. Higher `order` is on top; among equals the later one.
    int addDragArea(const Component& owner, std::function<std::optional<Rect>()> rect, int order = 0);
    void removeDragArea(int id);
    // Finds the scene object under a screen point (a camera ray into the physics world); its
    // components that implement IDragHandler receive the drags that no area took.
    void setPicker(std::function<GameObject*(Vec2)> pick) { picker_ = std::move(pick); }

    // ---- this frame's state
    std::span<const Touch> touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Vec2 mousePosition() const { return pointer_; }
    Vec2 mouseDelta() const { return pointerDelta_; }
    float wheelDelta() const { return wheel_; }
    bool mouseButtonHeld(int b) const { return b >= 0 && b < 3 && mouse_[b].held; }
    bool mouseButtonDown(int b) const { return b >= 0 && b < 3 && mouse_[b].down; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < 3 && mouse_[b].up; }
    bool keyHeld(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;

  private:
    struct Press {
        bool held = false, down = false, up = false;
        void set(bool on) {
            if (on && !held) down = true;
            if (!on && held) up = true;
            held = on;
        }
        bool changed() const { return down || up; }
    };
    enum class Ev { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseButton, Wheel, Key, VButton };
    struct Event {
        Ev type;
        int id = 0;
        Vec2 pos{};
        float value = 0;
        std::string name;
        bool down = false;
        bool simulated = false;
    };
    struct Axis {
        AxisDef def;
        float value = 0;
        std::optional<float> virtualValue;
    };
    struct DragArea {
        int id;
        Handle owner;
        std::function<std::optional<Rect>()> rect;
        int order;
    };
    struct PointerPress {
        int pointerId;
        Vec2 pressPosition;
        Vec2 position;
        bool dragging = false;
        std::vector<Handle> targets;
    };

    static Event event(Ev type, int id = 0, Vec2 pos = {});
    void push(Event ev);
    bool conflicts(const Event& ev);
    void apply(const Event& ev, double now);
    int findTouch(int fingerId) const;  // index in touches_, or -1
    void pushPointer(int pointerId, Vec2 pos, Vec2 delta, int kind);
    float axisRawOf(const Axis& a) const;
    const Axis* findAxis(std::string_view name) const;
    const ButtonDef* findButton(std::string_view name) const;
    Press keyPress(std::string_view name) const;
    Press buttonPress(const ButtonDef& b) const;
    void reportUnknown(std::string_view what, std::string_view name) const;
    void updateAxes(float dt);
    void dispatchDrags();
    void pointerPressed(int pointerId, Vec2 pos);
    void sendDrag(const PointerPress& p, int kind, Vec2 delta);

    Engine* engine_ = nullptr;
    std::vector<Event> queue_;
    Vec2 screen_{1920, 1080};
    bool mouseAsTouch_ = false;
    bool queueMouseHeld_ = false;  // the left button as the queued events leave it
    Vec2 queueMousePos_{};

    std::vector<Touch> touches_;
    std::vector<double> touchStart_;    // when each touch of touches_ began
    std::optional<int> primaryFinger_;  // the finger the pointer follows
    double lastTapTime_ = -1e9;
    Vec2 lastTapPos_{};
    int lastTapCount_ = 0;

    Vec2 pointer_{}, pointerDelta_{};
    float wheel_ = 0;
    std::array<Press, 3> mouse_{};
    bool mouseFromDevice_ = false;  // the left button was pressed on a real mouse
    StringMap<Press> keys_;
    StringMap<Press> vbuttons_;
    std::vector<Axis> axes_;
    std::vector<ButtonDef> buttons_;
    mutable StringMap<bool> reported_;

    std::vector<DragArea> areas_;
    int nextArea_ = 1;
    std::function<GameObject*(Vec2)> picker_;
    float dragThreshold_ = 0;
    std::vector<PointerPress> presses_;
    struct Move {
        int pointerId;
        Vec2 pos, delta;
        int kind;  // 0 press, 1 move, 2 release
    };
    std::vector<Move> pointerEvents_;
};

// The engine-style static view of the running engine's input, for components.
class Input {
  public:
    static int touchCount() { return InputState::current().touchCount(); }
    static const Touch& GetTouch(int i);
    static std::span<const Touch> touches() { return InputState::current().touches(); }
    static Vec2 mousePosition() { return InputState::current().mousePosition(); }
    static bool GetMouseButton(int b) { return InputState::current().mouseButtonHeld(b); }
    static bool GetMouseButtonDown(int b) { return InputState::current().mouseButtonDown(b); }
    static bool GetMouseButtonUp(int b) { return InputState::current().mouseButtonUp(b); }
    static float GetAxis(std::string_view name) { return InputState::current().axis(name); }
    static float GetAxisRaw(std::string_view name) { return InputState::current().axisRaw(name); }
    static bool GetButton(std::string_view name) { return InputState::current().button(name); }
    static bool GetButtonDown(std::string_view name) { return InputState::current().buttonDown(name); }
    static bool GetButtonUp(std::string_view name) { return InputState::current().buttonUp(name); }
    static bool GetKey(std::string_view name) { return InputState::current().keyHeld(name); }
    static bool GetKeyDown(std::string_view name) { return InputState::current().keyDown(name); }
    static bool GetKeyUp(std::string_view name) { return InputState::current().keyUp(name); }
};

}  // namespace eng::input
