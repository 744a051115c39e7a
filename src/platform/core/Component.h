#pragma once
// Base of every behaviour attached to a scene object. The engine calls the lifecycle methods at
// fixed moments of a frame; see docs/architecture.md for the order.
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace eng {

class GameObject;
class Transform;
class Component;
struct TypeInfo;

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
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Handle handle_{};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool liveEnabled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroying_ = false;
};

}  // namespace eng
