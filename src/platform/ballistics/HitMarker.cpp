/*
 * Shows one of two marks for a short real time when a bullet hits something that has a
 * BulletReceiver, and counts hits and kills. A hit listener registered in Awake does the filtering
 * and switches the marks; Update hides them again.
 */
#include "platform/ballistics/HitMarker.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace eng::ballistics {

void HitMarker::Awake() {
    for (const ObjRef* m : {&hitMark, &killMark})
        if (GameObject* go = m->get()) go->SetActive(false);
    listener_ =
        BallisticsWorld::of(gameObject().engine()).addHitListener([this](const BulletHit& h) { onHit(h); });
}

void HitMarker::OnDestroy() {
    if (auto* w = BallisticsWorld::find(gameObject().engine())) w->removeHitListener(listener_);
}

void HitMarker::onHit(const BulletHit& h) {
    if (GameObject* root = shooterRoot.get()) {
        GameObject* s = h.shooter.get();
        // With a shooterRoot set, a hit that carries no shooter is ignored too.
        if (!s || (s != root && !s->transform().isChildOf(root->transform()))) return;
    }
    if (!findReceiver(h.hit.gameObject.get())) return;  // walls and scenery show nothing
    // The listeners hear a hit before its target does, so this still tells a killing hit.
    const bool kill = BallisticsWorld::wouldKill(h);
    ++hits_;
    if (kill) ++kills_;
    if (GameObject* m = hitMark.get()) m->SetActive(!kill);
    if (GameObject* m = killMark.get()) m->SetActive(kill);
    // A new hit restarts the display time; -1 means that no mark is waiting to be hidden.
    shownAt_ = Time::unscaledTime();
}

void HitMarker::Update() {
    if (shownAt_ < 0 || Time::unscaledTime() - shownAt_ < showSeconds) return;
    shownAt_ = -1;
    for (const ObjRef* m : {&hitMark, &killMark})
        if (GameObject* go = m->get()) go->SetActive(false);
}

}  // namespace eng::ballistics
