#pragma once
// Per-engine state of a platform module (input, touch pads, navigation, the running tweens, the
// UI's load-time checks), created on first use and dropped together with its engine, after its
// components. The state lives in a table keyed by the engine; a sentinel parked in one of the
// engine's hook lists erases the entry when the engine's hooks are destroyed, so an engine created
// later at the same address starts from fresh state.
#include <memory>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace eng {

template <class T>
class EngineLocal {
public:
    // The state of `e`, made as T(e) on first use; the constructor may add its own hooks,
    // capturing `this`.
    static T& of(Engine& e) {
        return make(e, [&e] { return std::make_unique<T>(e); }, [](Engine&, T&) {});
    }
    // The state of `e`, made as T() on first use. `install(e, state)` runs once, right after
    // creation, to add the module's hooks; hooks must not outlive the state (they die with the
    // engine too).
    template <class Install>
    static T& get(Engine& e, Install&& install) {
        return make(e, [] { return std::make_unique<T>(); }, install);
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
    template <class Make, class Install>
    static T& make(Engine& e, Make&& makeState, Install&& install) {
        auto& t = table();
        if (auto it = t.find(&e); it != t.end()) return *it->second;
        auto state = makeState();
        T& ref = *state;
        t.emplace(&e, std::move(state));
        auto sentinel = std::make_shared<Sentinel>(&e);
        // The quit hooks only run on quit; this one does nothing but hold the sentinel.
        e.quitHooks().add([sentinel] {});
        install(e, ref);
        return ref;
    }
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
