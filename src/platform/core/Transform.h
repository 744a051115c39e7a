#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world-space accessors.
// The world pose is cached: a change of the local pose or of the parent marks the transform and
// those below it stale, and the next read recomputes only what is stale, so a read is constant time
// when nothing above changed.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner), stamp_(++stamps_) {}

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) {
        localPos_ = p;
        moved();
    }
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q) {
        localRot_ = q.normalized();
        moved();
    }
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) {
        localRot_ = Quat::euler(e);
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        moved();
    }

    Vec3 position() const {
        refresh();
        return worldPos_;
    }
    void setPosition(Vec3 p);
    Quat rotation() const {
        refresh();
        return worldRot_;
    }
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const {
        refresh();
        return worldScale_;
    }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 d, bool worldSpace = false);
    // Rotates by Euler angles, about local axes by default.
    void rotate(Vec3 eulerDeg, bool worldSpace = false);
    void rotateAround(Vec3 point, Vec3 axis, float deg);
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    Transform* parent() const;
    // Keeps the world pose by default, as engines do.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const;
    Transform* find(std::string_view name) const;  // direct child by name, or "a/b" path
    Transform* root();
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;

    // Grows with every change of any transform's local pose or parent, so that a cache of world
    // poses (the physics world's) can tell that nothing moved since it last looked.
    static uint64_t changeCount() { return changes_; }
    // Changes whenever this transform's world pose may have changed (its own local pose, a parent's,
    // or its place in the hierarchy); equal stamps mean the same world pose. Unique in the process,
    // so a cache can keep one stamp per transform and compare.
    uint64_t poseStamp() const {
        refresh();
        return stamp_;
    }

  private:
    friend class Engine;
    // The local pose or the parent changed: this transform and every one below it are stale.
    void moved();
    void refresh() const {
        if (stale_) recompute();
    }
    void recompute() const;

    GameObject& owner_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    Handle parent_{};
    std::vector<Handle> children_;
    // The world pose, valid unless stale_. A stale transform has only stale transforms below it.
    mutable Vec3 worldPos_{};
    mutable Quat worldRot_{};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool stale_ = true;
    uint64_t stamp_ = 0;
    static inline uint64_t changes_ = 0;
    static inline uint64_t stamps_ = 0;
};

}  // namespace eng
