#pragma once
// Per-engine state of a platform module (the running tweens, the UI's load-time checks), created on
// first use and dropped together with its engine. The state lives in a table keyed by the engine; a
// sentinel parked in one of the engine's hook lists erases the entry when the engine's hooks are
// destroyed, so an engine created later at the same address starts from fresh state.
#include <memory>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace eng {

template <class T>
class EngineLocal {
  public:
    // The state of `e`, created on first use. `install(e, state)` runs once, right after creation,
    // to add the module's hooks; hooks must not outlive the state (they die with the engine too).
    template <class Install>
    static T& get(Engine& e, Install&& install) {
        auto& t = table();
        if (auto it = t.find(&e); it != t.end()) return *it->second;
        auto state = std::make_unique<T>();
        T& ref = *state;
        t.emplace(&e, std::move(state));
        auto sentinel = std::make_shared<Sentinel>(&e);
        e.quitHooks().add([sentinel] {});
        install(e, ref);
        return ref;
    }
    static T& get(Engine& e) {
        return get(e, [](Engine&, T&) {});
    }
    // The state of `e` if it was created, else null.
    static T* find(const Engine& e) {
        auto& t = table();
        auto it = t.find(&e);
        return it == t.end() ? nullptr : it->second.get();
    }

  private:
    struct Sentinel {
        const Engine* engine;
        explicit Sentinel(const Engine* e) : engine(e) {}
        ~Sentinel() { table().erase(engine); }
    };
    static std::unordered_map<const Engine*, std::unique_ptr<T>>& table() {
        static std::unordered_map<const Engine*, std::unique_ptr<T>> t;
        return t;
    }
};

}  // namespace eng
