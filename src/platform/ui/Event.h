#pragma once
// Widget events: a list of wiring entries set up in the scene (call this operation of this
// component type on this object) and listeners added from C++. Wiring runs first, in order, then
// the listeners. Every entry is checked when the scene loads (see checkWiring): one whose target,
// component or operation does not resolve is reported there with the object and the names, and
// skipped when the event fires.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Value.h"

namespace eng::ui {

// The pseudo component type that names the object itself; its one operation is "SetActive".
inline constexpr std::string_view kObjectType = "GameObject";

struct Wiring {
    ObjRef target;
    std::string type;  // a component type name, or "GameObject"
    std::string op;
    // The argument passed. Left empty, a value event passes its new value to an operation that
    // takes one; a button passes nothing.
    Value arg;
};

class WiredEvent {
  public:
    std::vector<Wiring> wiring;

    // One line per entry that does not resolve. `owner` and `event` name the widget in the lines.
    // `valueKind` is the kind of value the event carries (None for a click).
    std::vector<std::string> check(const GameObject& owner, std::string_view event,
                                   ValueKind valueKind) const;

  protected:
    void callWiring(const Value& value) const;
};

class Event : public WiredEvent {
  public:
    using Listener = std::function<void()>;
    int addListener(Listener fn) {
        listeners_.emplace_back(next_, std::move(fn));
        return next_++;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke() const {
        callWiring(Value{});
        auto copy = listeners_;  // a listener may add or remove listeners
        for (auto& [id, fn] : copy) fn();
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

template <class T>
class ValueEvent : public WiredEvent {
  public:
    using Listener = std::function<void(T)>;
    int addListener(Listener fn) {
        listeners_.emplace_back(next_, std::move(fn));
        return next_++;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke(T v) const {
        callWiring(Value(v));
        auto copy = listeners_;
        for (auto& [id, fn] : copy) fn(v);
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

// "Canvas/Panel/Play": the object's place in the hierarchy, for messages.
std::string objectPath(const GameObject& go);

}  // namespace eng::ui
