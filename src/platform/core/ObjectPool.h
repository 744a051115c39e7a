#pragma once
// Instances of object templates kept for reuse, for objects made and dropped many times a second
// (an enemy's bullets): building one allocates its object and components, taking a parked one
// does not. take() wakes a parked instance at a pose, or builds one when none is parked; give()
// parks it again, inactive, so it gets no callbacks until it is taken. Parked instances belong to
// their scene like any object and go with it.
#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace eng {

class Engine;

class ObjectPool {
  public:
    explicit ObjectPool(Engine& e) : engine_(e) {}
    // The engine's pool (made on first use).
    static ObjectPool& of(Engine& e);

    GameObject& take(const ObjectTemplate& t, Vec3 position, Quat rotation);
    // Builds n more instances of t and parks them before they ever wake (no Awake or OnEnable
    // until taken): for a scene's load, so that later takes build nothing.
    void prepare(const ObjectTemplate& t, size_t n);
    // Parks an instance of t; a second give of the same object before it was taken is ignored.
    void give(const ObjectTemplate& t, GameObject& go);
    // Instances of t parked now.
    size_t parked(const ObjectTemplate& t) const;

  private:
    struct Shelf {
        const ObjectTemplate* templ;
        std::vector<ObjRef> parked;
    };
    Shelf& shelf(const ObjectTemplate& t);

    Engine& engine_;
    std::vector<Shelf> shelves_;
};

}  // namespace eng
