#pragma once
// Base of every behaviour attached to a scene object. The engine calls the lifecycle methods at
// fixed moments of a frame; see docs/architecture.md for the order.
#include <string_view>
#include <type_traits>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeKinds.h"
#include "platform/core/Value.h"

namespace eng {

class GameObject;
class Transform;
class Component;
struct TypeInfo;
class OpIndex;

// A physics contact handed to trigger and collision callbacks.
struct Contact {
    GameObject* other = nullptr;  // valid during the callback only
    Component* otherCollider = nullptr;
    Vec3 point{};
    Vec3 normal{};
    Vec3 relativeVelocity{};
};

class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Handle handle() const { return handle_; }
    const TypeInfo& type() const { return *type_; }
    const TypeKinds& kinds() const { return *kinds_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Delayed calls of this component's registered operations, in scaled time.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float delay, float rate);
    void CancelInvoke(std::string_view op);
    void CancelInvoke();
    bool IsInvoking(std::string_view op) const;
    bool IsInvoking() const;

    RoutineId StartCoroutine(Routine r);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    bool isDestroying() const { return destroying_; }

  private:
    friend class Engine;
    friend class GameObject;
    static constexpr uint32_t kNoInvoke = ~0u;
    // The lifecycle flags first, beside the vtable pointer: the frame's loops read both.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool liveEnabled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroying_ = false;
    bool awaitingStart_ = false;  // in the engine's list of components to start
    bool collected_ = false;      // taken by the end-of-frame destruction
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    const TypeKinds* kinds_ = nullptr;
    const OpIndex* ops_ = nullptr;  // its type's operations, for messages sent inline
    Handle handle_{};
    // Places in the engine's lists of components (all of them, and those with each per-frame
    // callback), so that leaving them costs nothing.
    uint32_t livePos_ = 0, updatePos_ = 0, fixedPos_ = 0, latePos_ = 0;
    uint32_t firstInvoke_ = kNoInvoke;  // this component's delayed calls, linked in the engine's table
    uint32_t routines_ = 0;             // running routines it owns
};

// The component as a T, or null. For a registered component type the check is a pointer compare or
// a bit test; other types (interfaces, types registered after this one's kinds were taken) fall
// back to dynamic_cast.
template <class T>
T* componentAs(Component* c) {
    using U = std::remove_cv_t<T>;
    if (!c) return nullptr;
    if constexpr (std::is_base_of_v<Component, U>) {
        if (const TypeKinds* want = detail::TypeSlot<U>::kinds) {
            const TypeKinds& have = c->kinds();
            if (&have == want) return static_cast<T*>(c);
            if (have.epoch == detail::typeEpoch) return have.has(want->index) ? static_cast<T*>(c) : nullptr;
        }
    }
    return dynamic_cast<T*>(c);
}

}  // namespace eng
