#pragma once
// Tweens: move, rotate and scale scene objects, or drive a value, over a duration with an easing
// curve, after an optional delay, optionally looping. The tweens of an engine advance once per frame
// in its late hooks (after LateUpdate), in scaled time unless a tween ignores the time scale.
//
// A tween captures its start value when its delay has passed. A tween whose object is destroyed
// stops without calling anything. Starting a scale tween on an object replaces the scale tween
// running (or waiting) on it. Path animations (TweenPath) advance in the same pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"
#include "platform/tween/Ease.h"

namespace eng {
class Engine;
}

namespace eng::tween {

enum class LoopType { None, Restart, PingPong };
enum class Space { World, Local };
enum class Axis { X, Y, Z };
using TweenId = uint32_t;

class TweenEngine;
class TweenPath;
struct Entry;

// A handle to a started tween: set it up right after starting it, control it later. Every call on
// a finished or cancelled tween does nothing.
class Tween {
  public:
    Tween() = default;
    Tween(TweenEngine* engine, TweenId id) : engine_(engine), id_(id) {}

    Tween& setDelay(float seconds);
    Tween& setEase(Ease e);
    // `count` is the number of plays in all (a ping-pong there and back is two); -1 repeats forever.
    Tween& setLoops(LoopType type, int count = -1);
    Tween& setIgnoreTimeScale(bool on = true);
    Tween& setOnComplete(std::function<void()> fn);
    // Sends the operation to `target` on completion, like a message (no receiver is fine). A name
    // that no component of the target has is reported now.
    Tween& setOnComplete(GameObject& target, std::string_view op, Value arg = {});

    TweenId id() const { return id_; }
    bool alive() const;
    bool paused() const;
    void cancel();
    void pause();
    void resume();

  private:
    Entry* entry() const;
    TweenEngine* engine_ = nullptr;
    TweenId id_ = 0;
};

// Position (world or local).
Tween move(GameObject& go, Vec3 to, float duration, Space space = Space::World);
// One coordinate only; the other two follow whatever else moves the object.
Tween moveAxis(GameObject& go, Axis axis, float to, float duration, Space space = Space::World);
// Rotation to Euler angles, each angle the short way round.
Tween rotate(GameObject& go, Vec3 euler, float duration, Space space = Space::World);
// Rotation by Euler angles (any size: 720 is two turns), about local axes by default.
Tween rotateBy(GameObject& go, Vec3 euler, float duration, Space space = Space::Local);
// One local Euler angle to `angle` the short way round; the other two stay as they were at the start.
Tween rotateLocalAngle(GameObject& go, Axis axis, float angle, float duration);
// Local scale; replaces the object's running scale tween.
Tween scale(GameObject& go, Vec3 to, float duration);
// A value from `from` to `to`, handed to `onUpdate` every frame. With an owner the tween belongs to
// that object: it stops with it and is paused, resumed and cancelled with its tweens.
Tween value(float from, float to, float duration, std::function<void(float)> onUpdate,
            GameObject* owner = nullptr);
Tween value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onUpdate,
            GameObject* owner = nullptr);

// Every tween and path animation of an object.
void cancel(GameObject& go);
void pause(GameObject& go);
void resume(GameObject& go);
bool isTweening(const GameObject& go);
// Every tween of the current engine.
void cancelAll();
size_t activeCount();

struct Entry {
    enum class Channel { Position, Rotation, Scale, Value };
    TweenId id = 0;
    ObjRef target;
    bool owned = false;  // has a target or owner object
    Channel channel = Channel::Value;
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    int playsLeft = 1;  // -1 forever
    bool ignoreTimeScale = false;
    bool paused = false;
    bool started = false;
    bool dead = false;
    bool backwards = false;            // the return half of a ping-pong
    float elapsed = 0;                 // in the current play, after the delay
    std::function<void()> begin;       // captures the start value
    std::function<void(float)> apply;  // eased fraction, may leave [0, 1]
    std::function<void()> onComplete;
    // Where the transform tweens start and go, kept in the tween itself: their callbacks hold only
    // the entry, small enough to need no heap, so that starting one allocates nothing once the
    // engine has entries to spare.
    Vec3 from{}, to{}, delta{};
    Quat fromRotation{};
    Axis axis = Axis::X;
    Space space = Space::World;
};

// The tweens of one engine.
// The running tweens of one engine (a service of it).
class TweenEngine {
  public:
    explicit TweenEngine(Engine& e);
    static TweenEngine& of(Engine& e);

    Entry& add(GameObject* owner, Entry::Channel channel, float duration);
    Entry* find(TweenId id);
    // Advances every tween and path by this frame's time.
    void step();

    void cancel(const GameObject& go);
    void cancelChannel(const GameObject& go, Entry::Channel channel);
    void setPaused(const GameObject& go, bool paused);
    bool isTweening(const GameObject& go) const;
    void cancelAll();
    size_t activeCount() const;

    void addPath(TweenPath& p);

  private:
    void advance(Entry& e, float dt);
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // finished entries, for the next tweens
    std::vector<Handle> paths_;                  // TweenPath components that are enabled
    TweenId next_ = 1;
};

}  // namespace eng::tween
