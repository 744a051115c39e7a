#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Operations.h"
#include "platform/core/Transform.h"
#include "platform/core/Value.h"

namespace eng {

class Engine;

class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Handle handle() const { return handle_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isDestroying() const { return destroying_; }
    int scene() const { return scene_; }  // -1 when kept across loads

    template <class T, class Init>
    T& AddComponent(Init&& init);
    template <class T>
    T& AddComponent() {
        return AddComponent<T>([](T&) {});
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<Component*>& components() const { return components_; }
    Component* GetComponentByName(std::string_view typeName) const;

    // Calls the named operation on every component of this object that has it; no receiver is fine.
    // Returns the number of receivers.
    int SendMessage(const OpName& op, const Value& arg = {});
    int SendMessageUpwards(const OpName& op, const Value& arg = {});
    int BroadcastMessage(const OpName& op, const Value& arg = {});

    Engine& engine() const { return *engine_; }

  private:
    friend class Engine;
    friend class Transform;
    GameObject(Engine& e, std::string n) : name(std::move(n)), engine_(&e), transform_(*this) {}
    Component& attach(std::unique_ptr<Component> c, const TypeInfo& type,
                      const std::function<void(Component&)>& init);

    Engine* engine_;
    Handle handle_{};
    Transform transform_;
    std::vector<Component*> components_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool dontDestroy_ = false;
    bool collected_ = false;  // taken by the end-of-frame destruction
    bool pruning_ = false;    // its list of children is being rid of destroyed ones
    int scene_ = 0;
};

// Inline, so that a literal name's key is made at compile time and a message costs little more than
// the calls it makes.
inline int GameObject::SendMessage(const OpName& op, const Value& arg) {
    int n = 0;
    // By index: a receiver may add components (removal waits for the end of the frame).
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (const OpInfo* info = c->ops_->find(op); info && !c->destroying_ && callOp(*c, *info, arg)) ++n;
    }
    return n;
}

// A reference to a scene object that reads as empty once the object is destroyed, and in any other
// engine than the one it was made in. Dereferencing an empty reference throws MissingReference
// instead of touching freed memory.
class ObjRef {
  public:
    ObjRef() = default;
    ObjRef(const GameObject* go);  // NOLINT: implicit on purpose, like an engine reference
    ObjRef(std::nullptr_t) {}      // NOLINT
    GameObject* get() const;
    GameObject* operator->() const;
    GameObject& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjRef& o) const { return get() == o.get(); }
    Handle handle() const { return h_; }

  private:
    Handle h_{};
};

struct MissingReference : std::logic_error {
    using std::logic_error::logic_error;
};

// The live component behind a handle in the current engine, or null.
Component* resolveComponent(Handle h);

// Typed reference to a component, with the same guarantees; it also reads as empty when the
// component behind its handle is not a T. Defined here, not beside the engine, so that every file
// that names a Ref can use it without including the engine.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(const T* c) : h_(c ? c->handle() : Handle{}) {}  // NOLINT
    Ref(std::nullptr_t) {}                               // NOLINT
    // For code that keeps plain handles (physics contacts, lists of handles).
    static Ref fromHandle(Handle h) {
        Ref r;
        r.h_ = h;
        return r;
    }
    T* get() const { return componentAs<T>(resolveComponent(h_)); }
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReference("reference to a destroyed or missing component");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return h_; }

  private:
    Handle h_{};
};

}  // namespace eng
