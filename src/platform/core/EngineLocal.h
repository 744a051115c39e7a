#pragma once
// Per-engine state of a platform module (input, touch pads, navigation), made on first use and
// owned by the engine: the instance lives in one of the engine's hook lists and goes when the
// engine goes, after its components. A later engine, even one built at the same address, gets a
// fresh instance. T is constructed as T(Engine&) and may add its own hooks there, capturing `this`.
#include <memory>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace eng {

template <class T>
class EngineLocal {
public:
    static T& of(Engine& e) {
        auto& slot = slots()[&e];
        if (auto p = slot.lock()) return *p;
        auto p = std::make_shared<T>(e);
        slot = p;
        // The quit hooks only run on quit; this one does nothing but hold the instance.
        e.quitHooks().add([p] {});
        return *p;
    }
    // The instance of `e` if one was made, without making one.
    static T* find(Engine& e) {
        auto it = slots().find(&e);
        if (it == slots().end()) return nullptr;
        return it->second.lock().get();
    }

private:
    static std::unordered_map<const Engine*, std::weak_ptr<T>>& slots() {
        static std::unordered_map<const Engine*, std::weak_ptr<T>> s;
        return s;
    }
};

}  // namespace eng
