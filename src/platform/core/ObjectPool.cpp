/*
 * Keeps one shelf of parked references per template: prepare() fills it ahead of need, give() adds
 * to it, and take() draws from its back, building a new instance once no usable one is left. An
 * entry can outlast the object it refers to, so entries are checked when they are read.
 */
#include "platform/core/ObjectPool.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace eng {

ObjectPool& ObjectPool::of(Engine& e) {
    return e.service<ObjectPool>();
}

// Templates are told apart by address, not by name, so a template must keep its address while its
// shelf is in use. The returned reference holds only until a new template adds a shelf.
ObjectPool::Shelf& ObjectPool::shelf(const ObjectTemplate& t) {
    for (Shelf& s : shelves_)
        if (s.templ == &t) return s;
    shelves_.push_back({&t, {}});
    shelves_.back().parked.reserve(64);  // room for a fight's bullets from the start
    return shelves_.back();
}

GameObject& ObjectPool::take(const ObjectTemplate& t, Vec3 position, Quat rotation) {
    Shelf& s = shelf(t);
    while (!s.parked.empty()) {
        GameObject* go = s.parked.back().get();
        s.parked.pop_back();
        if (!go || go->isDestroying()) continue;  // gone with its scene
        go->transform().setPosition(position);
        go->transform().setRotation(rotation);
        // Activated last, so that whatever runs on waking sees the new pose.
        go->SetActive(true);
        return *go;
    }
    return engine_.instantiate(t, position, rotation);
}

void ObjectPool::prepare(const ObjectTemplate& t, size_t n) {
    Shelf& s = shelf(t);
    // Deactivated inside the batch, the instances are not woken when it closes.
    Engine::Batch batch(engine_);
    for (size_t i = 0; i < n; ++i) {
        GameObject& go = engine_.instantiate(t);
        go.SetActive(false);
        s.parked.push_back(ObjRef(&go));
    }
}

void ObjectPool::give(const ObjectTemplate& t, GameObject& go) {
    Shelf& s = shelf(t);
    if (std::find(s.parked.begin(), s.parked.end(), ObjRef(&go)) != s.parked.end()) return;
    go.SetActive(false);
    s.parked.push_back(ObjRef(&go));
}

size_t ObjectPool::parked(const ObjectTemplate& t) const {
    for (const Shelf& s : shelves_)
        if (s.templ == &t)
            return static_cast<size_t>(std::count_if(s.parked.begin(), s.parked.end(),
                                                     [](const ObjRef& r) { return r.get() != nullptr; }));
    return 0;
}

}  // namespace eng
