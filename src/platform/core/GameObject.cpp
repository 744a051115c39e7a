/*
 * Works out whether a scene object is effectively active, spreads messages over the transform
 * tree, and turns stored handles back into live objects. Activation and component creation are
 * handed on to the engine. References hold just a handle and look it up in the current engine on
 * each use, so they read as null when there is none.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace eng {

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (on == activeSelf_ || destroying_) return;
    Transform* p = transform_.parent();
    // Under an inactive parent the effective state can't change, so the flag is stored and the
    // engine is not told.
    bool parentActive = !p || p->gameObject().activeInHierarchy();
    activeSelf_ = on;
    if (!parentActive) return;
    if (on)
        engine_->activate(*this);
    else
        engine_->deactivate(*this);
}

Component& GameObject::attach(std::unique_ptr<Component> c, const TypeInfo& type,
                              const std::function<void(Component&)>& init) {
    return engine_->addComponent(*this, std::move(c), type, init);
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::global().byName(typeName);
    if (!type) return nullptr;
    // Matches the exact type, so a component of a derived type is passed over.
    for (Component* c : components_)
        if (!c->destroying_ && &c->type() == type) return c;
    return nullptr;
}

int GameObject::SendMessageUpwards(const OpName& op, const Value& arg) {
    int n = 0;
    for (Transform* t = &transform_; t; t = t->parent()) n += t->gameObject().SendMessage(op, arg);
    return n;
}

int GameObject::BroadcastMessage(const OpName& op, const Value& arg) {
    // An inactive child returns 0 here, which cuts off its whole subtree. The test runs again at
    // each level, so a receiver that deactivates its object also stops the message from reaching
    // its children.
    if (!activeInHierarchy()) return 0;
    int n = SendMessage(op, arg);
    for (int i = 0; i < transform_.childCount(); ++i)
        n += transform_.child(i)->gameObject().BroadcastMessage(op, arg);
    return n;
}

ObjRef::ObjRef(const GameObject* go) : h_(go ? go->handle() : Handle{}) {}

GameObject* ObjRef::get() const {
    Engine* e = Engine::currentOrNull();
    return e ? e->get(h_) : nullptr;
}

Component* resolveComponent(Handle h) {
    Engine* e = Engine::currentOrNull();
    if (!e || h.isNull()) return nullptr;
    return e->component(h);
}

GameObject* ObjRef::operator->() const {
    GameObject* p = get();
    if (!p) throw MissingReference("reference to a destroyed or missing scene object");
    return p;
}

}  // namespace eng
