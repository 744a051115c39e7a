#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world-space accessors.
// The world pose is cached: a change of the local pose or of the parent marks the transform and
// those below it stale, and the next read recomputes only what is stale, so a read is constant time
// when nothing above changed. A transform can be watched: its changes are then listed for the
// watcher, so that a mirror of world poses (the physics world's) looks only at what moved.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {

class Engine;
class GameObject;
class Transform;

// The watched transforms whose world pose may have changed since the list was last taken: moved
// themselves, below a moved parent, or moved to another place in the hierarchy. Each is listed once
// until taken; the list keeps its room, so steady frames allocate nothing.
class TransformChanges {
  public:
    explicit TransformChanges(size_t room = 256) { objects_.reserve(room); }
    TransformChanges(const TransformChanges&) = delete;
    TransformChanges& operator=(const TransformChanges&) = delete;

    bool empty() const { return objects_.empty(); }
    // Whether a listed transform, or one above it, moved to another parent since the last take.
    bool reparented() const { return reparented_; }
    // Appends the listed transforms that still exist to `out` and empties the list; a transform
    // changed after this is listed again.
    void take(const Engine& e, std::vector<Transform*>& out);

  private:
    friend class Transform;
    std::vector<Handle> objects_;  // their objects
    bool reparented_ = false;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    // Setting the value a transform already has changes nothing: nothing below goes stale, and
    // no watcher hears of it (animation and physics write unchanged poses every frame).
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) { assign(localPos_, p); }
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q) { assign(localRot_, q.normalized()); }
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { assign(localRot_, Quat::euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { assign(localScale_, s); }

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

    // Lists this transform in `list` whenever its world pose may change, until unwatched as many
    // times as watched. It is listed at once, so the watcher starts from its current pose. One
    // list at a time: a transform belongs to one engine, and so to one watcher.
    void watch(TransformChanges& list);
    void unwatch();

    // Changes whenever this transform's world pose was worked out again (after its own local pose,
    // a parent's, or its place in the hierarchy changed); equal stamps mean the same world pose.
    // Unique in the process, so a cache can keep one stamp per transform and compare.
    uint64_t poseStamp() const {
        refresh();
        return stamp_;
    }

  private:
    friend class Engine;
    friend class TransformChanges;
    // The local pose or the parent changed: this transform and every one below it are stale, and
    // the watched ones among them are listed.
    void moved(bool reparented = false);
    template <class T>
    void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        moved();
    }
    void list();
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
    mutable uint64_t stamp_ = 0;
    static inline uint64_t stamps_ = 0;
    // Change lists: `listed_` while in the watcher's list. `notified_` is the round of taking in
    // which this transform was last marked; a transform stale and marked in the current round has
    // everything below it stale, marked and, where watched, listed, so a further move stops here.
    TransformChanges* watcher_ = nullptr;
    uint32_t watches_ = 0;
    bool listed_ = false;
    uint64_t notified_ = 0;
    static inline uint64_t round_ = 1;  // grows whenever any list is taken
};

}  // namespace eng
