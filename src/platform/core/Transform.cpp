/*
 * Keeps a tree of local poses linked by handles and works out world poses on demand. A change
 * marks the transform and its descendants stale and lists the watched ones; the next world read
 * refreshes the ancestors first, then the transform itself. World-space setters convert into the
 * parent's space and store only local values. Taking a change list starts a new round, shared by
 * all transforms, so that later moves walk the tree again even where it is still stale.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace eng {

Transform* Transform::parent() const {
    GameObject* p = owner_.engine_->get(parent_);
    return p ? &p->transform_ : nullptr;
}

Transform* Transform::child(int i) const {
    // Null also stands for a child whose handle no longer resolves, so callers check the result
    // even for an index in range.
    if (i < 0 || i >= childCount()) return nullptr;
    GameObject* c = owner_.engine_->get(children_[static_cast<size_t>(i)]);
    return c ? &c->transform_ : nullptr;
}

void Transform::moved(bool reparented) {
    // Stale and marked: so is everything below. A new parent is told to all of it all the same.
    if (stale_ && notified_ == round_ && !reparented) return;
    stale_ = true;
    notified_ = round_;
    if (watcher_) {
        list();
        if (reparented) watcher_->reparented_ = true;
    }
    // In a chain A, B, C, a first move of A marks all three; a second one before any read or take
    // returns at A.
    for (Handle h : children_)
        if (GameObject* c = owner_.engine_->get(h)) c->transform_.moved(reparented);
}

void Transform::list() {
    if (listed_) return;
    listed_ = true;
    watcher_->objects_.push_back(owner_.handle_);
}

void Transform::watch(TransformChanges& l) {
    // `listed_` speaks of the previous watcher's list, so it is cleared for list() to add the
    // transform to the new one.
    if (watcher_ != &l) listed_ = false;
    watcher_ = &l;
    ++watches_;
    list();
}

void Transform::unwatch() {
    if (watches_ == 0 || --watches_ > 0) return;
    // A list it is still in may go first; listed again if watched again (the taker sees it twice).
    watcher_ = nullptr;
    listed_ = false;
}

void TransformChanges::take(const Engine& e, std::vector<Transform*>& out) {
    // Cleared even when the list is empty, so the flag covers only the time since the last take.
    reparented_ = false;
    if (objects_.empty()) return;
    for (Handle h : objects_)
        if (GameObject* go = e.get(h)) {
            Transform& t = go->transform();
            // Cleared so that the next move can list the transform again.
            t.listed_ = false;
            out.push_back(&t);
        }
    objects_.clear();
    // What was marked before this no longer says that it is listed.
    ++Transform::round_;
}

void Transform::recompute() const {
    if (const Transform* p = parent()) {
        // The parent must be fresh before its world fields are read directly. This also keeps the
        // rule that nothing fresh lies below a stale transform.
        p->refresh();
        // With an unrotated parent at (10, 0, 0) of scale 2, local (1, 0, 0) becomes world (12, 0,
        // 0).
        worldPos_ = p->worldPos_ + p->worldRot_ * scale(p->worldScale_, localPos_);
        worldRot_ = (p->worldRot_ * localRot_).normalized();
        worldScale_ = scale(p->worldScale_, localScale_);
    } else {
        worldPos_ = localPos_;
        worldRot_ = localRot_;
        worldScale_ = localScale_;
    }
    // Incremented before use, so 0 remains the stamp of a pose never computed.
    stamp_ = ++stamps_;
    stale_ = false;
}

void Transform::setPosition(Vec3 w) {
    Transform* p = parent();
    assign(localPos_, p ? p->inverseTransformPoint(w) : w);
}

void Transform::setRotation(Quat q) {
    Transform* p = parent();
    assign(localRot_, (p ? p->rotation().inverse() * q : q).normalized());
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * scale(lossyScale(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 l = rotation().inverse() * (world - position());
    Vec3 s = lossyScale();
    // An axis of zero scale cannot be inverted and yields 0 instead of a division by zero.
    return {s.x != 0 ? l.x / s.x : 0, s.y != 0 ? l.y / s.y : 0, s.z != 0 ? l.z / s.z : 0};
}

void Transform::translate(Vec3 d, bool worldSpace) {
    setPosition(position() + (worldSpace ? d : rotation() * d));
}

void Transform::rotate(Vec3 e, bool worldSpace) {
    Quat q = Quat::euler(e);
    if (worldSpace)
        setRotation(q * rotation());
    else
        assign(localRot_, (localRot_ * q).normalized());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float deg) {
    Quat q = Quat::angleAxis(deg, axis);
    // A half turn about the y axis through (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0). Moving first
    // leaves rotation() unchanged for the next line.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (d.sqrMagnitude() > 0) setRotation(Quat::lookRotation(d, up));
}

void Transform::setParent(Transform* np, bool worldPositionStays) {
    if (np == this || (np && np->isChildOf(*this))) return;  // no cycles
    // Read before `parent_` changes; afterwards a refresh would go through the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    if (Transform* old = parent()) std::erase(old->children_, owner_.handle_);
    bool wasActive = owner_.activeInHierarchy();
    parent_ = np ? np->owner_.handle_ : Handle{};
    // Needed even if the local pose ends up the same, since assign() reports only changed values.
    moved(true);
    // The transform becomes the last sibling, also when it is set again to the parent it already
    // had.
    if (np) np->children_.push_back(owner_.handle_);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
    }
    if (np && !owner_.dontDestroy_) owner_.scene_ = np->owner_.scene_;
    bool nowActive = owner_.activeInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive)
            owner_.engine_->activate(owner_);
        else
            owner_.engine_->deactivate(owner_);
    }
}

Transform* Transform::find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (int i = 0; i < childCount(); ++i) {
        Transform* c = child(i);
        if (c && c->owner_.name == head) {
            if (slash == std::string_view::npos) return c;
            // For "a/b", a first child "a" without a "b" does not end the search: later siblings
            // named "a" are tried too.
            if (Transform* r = c->find(name.substr(slash + 1))) return r;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return t;
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    Transform* p = parent();
    if (!p) return 0;
    auto it = std::find(p->children_.begin(), p->children_.end(), owner_.handle_);
    return static_cast<int>(it - p->children_.begin());
}

}  // namespace eng
