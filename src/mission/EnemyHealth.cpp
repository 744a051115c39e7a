/*
 * Turns bullets, blasts and scripted kills into one death, and contact with a goal trigger into a
 * mission failure. OnBulletHit, Damage and Kill mark a carried bomb first and then lead to die,
 * which sets dead_ before anything else, so later calls return at their first line. From the
 * object's name and tag die works out what to report, then clears the tag and schedules
 * removeCorpse.
 */
#include "mission/EnemyHealth.h"

#include <algorithm>

#include "effects/ShotEffects.h"
#include "effects/dispersalSetup.h"
#include "enemies/AIShoot.h"
#include "enemies/pathobject.h"
#include "mission/GameManagerBullet.h"
#include "platform/anim/Animator.h"
#include "platform/anim/FigureAnimator.h"
#include "platform/core/Engine.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "state/FailReason.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"

namespace game {

namespace {
// Looks at direct children only. The lower-case "bomb" is a carried one; a target that is itself a
// bomb is named "Bomb".
bool carriesBomb(const eng::GameObject& go) {
    const eng::Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (eng::Transform* c = t.child(i); c && c->gameObject().name == "bomb") return true;
    return false;
}
}  // namespace

bool EnemyHealth::countsAsKill() const {
    const auto& go = gameObject();
    return go.CompareTag("Enemy") && go.name != "public" && go.name != "Bomb";
}

// Predicts OnBulletHit without changing anything, so the two tests must agree: with health 40, a
// hit of 40 kills in both, and a head hit kills at any damage.
bool EnemyHealth::wouldKill(const eng::ballistics::BulletHit& hit) const {
    if (dead_) return false;
    return hit.part == eng::ballistics::BodyPart::Head || hit.damage >= health;
}

void EnemyHealth::OnBulletHit(const eng::ballistics::BulletHit& hit) {
    if (dead_) return;
    const bool head = hit.part == eng::ballistics::BodyPart::Head;
    // Has to come before die, which clears the tag that countsAsKill reads.
    if (head && countsAsKill())
        if (GameManagerBullet* k = GameManagerBullet::current()) k->updateHeadshot();
    if (carriesBomb(gameObject())) eng::prefs().setInt(keys::kIsEnemyHit, 2);
    health -= hit.damage;
    if (head || health <= 0) {
        die(&hit);
        return;
    }
    // A hit that does not kill makes the body flinch.
    if (eng::Transform* body = gameObject().transform().child(1))
        if (auto* anim = body->gameObject().GetComponent<eng::anim::Animator>();
            anim && anim->findState("hit"))
            anim->Play("hit");
}

void EnemyHealth::Damage(float amount) {
    if (dead_) return;
    if (carriesBomb(gameObject())) eng::prefs().setInt(keys::kIsEnemyHit, 2);
    health -= amount;
    // No bullet means no shot direction: die then uses the body's own facing, the smallest push
    // and the object's position.
    if (health <= 0) die(nullptr);
}

void EnemyHealth::Kill(bool headshot) {
    if (dead_) return;
    if (headshot && countsAsKill())
        if (GameManagerBullet* k = GameManagerBullet::current()) k->updateHeadshot();
    if (carriesBomb(gameObject())) eng::prefs().setInt(keys::kIsEnemyHit, 2);
    die(nullptr);
}

void EnemyHealth::die(const eng::ballistics::BulletHit* hit) {
    dead_ = true;
    health = 0;
    eng::GameObject& go = gameObject();
    auto& e = go.engine();
    // Taken now because the tag is cleared further down, before the kill is reported.
    const bool counts = countsAsKill();
    const bool fatalTarget = go.name == "public" || go.name == "Bomb";

    // The enemy stops acting at once.
    if (auto* gun = go.GetComponent<AIShoot>()) {
        gun->isFireStart = false;
        gun->setEnabled(false);
    }
    if (auto* path = go.GetComponent<pathobject>()) path->setEnabled(false);
    if (auto* marker = go.GetComponent<eng::minimap::MinimapMarker>()) marker->setEnabled(false);
    // The death: the body's animation and a fall away from the shot.
    std::vector<eng::anim::Animator*> anims;
    go.GetComponentsInChildren<eng::anim::Animator>(anims, true);
    for (auto* a : anims) a->Play(deathState);
    eng::Vec3 away = hit ? hit->direction : go.transform().forward() * -1.f;
    away.y = 0;
    if (auto* rig = go.GetComponent<eng::anim::FigureAnimator>()) {
        // The figure topples away from the shot; a harder hit starts it faster.
        const float push = hit ? std::clamp(0.8f + 0.004f * hit->damage, 0.8f, 2.5f) : 0.8f;
        // Damage of 100 gives 0.8 + 0.4 = 1.2; the cap of 2.5 is reached at 425.
        rig->fall(away, push);
    } else {
        float yaw = go.transform().eulerAngles().y;
        // A shot travelling the way the body faces tips it by 90, one coming from the front by
        // -90.
        float side = eng::dot(away.normalized(), go.transform().forward()) >= 0 ? 90.f : -90.f;
        eng::tween::rotate(go, {side, yaw, 0}, 0.55f).setEase(eng::tween::Ease::InQuad);
    }
    if (deathEffect)
        e.instantiate(*deathEffect, hit ? hit->hit.point : go.transform().position(), eng::Quat{});
    if (go.name == "Bomb")
        if (auto* fx = effects::ShotEffects::find(e)) fx->explosion(go.transform().position());
    // The dead are no longer enemies: reactions and counts pass them by.
    go.tag = "Untagged";
    Invoke("removeCorpse", corpseSeconds);

    if (counts)
        if (GameManagerBullet* k = GameManagerBullet::current()) k->_currentkilledEnemy();
    const int mode = progress::mode();
    // A target counts either as a kill or as a fatal one, not both, so one death sends at most one
    // of these reports. Outside modes 2 and 3 a civilian's death sends neither.
    if (fatalTarget && (mode == 2 || mode == 3))
        reportFailure(e, go.name == "Bomb" ? FailReason::BombHit : FailReason::CivilianHit);
}

// The body breaks into particles as it goes.
void EnemyHealth::removeCorpse() {
    effects::disperseAndDestroy(gameObject());
}

void EnemyHealth::OnTriggerEnter(const eng::Contact& c) {
    if (dead_ || goal_ || !c.other || !c.other->CompareTag("gameover")) return;
    if (!gameObject().CompareTag("Enemy")) return;
    // Set before the failure is reported, so a second contact with the goal does not report it
    // again. dead_ stays false.
    goal_ = true;
    auto& e = gameObject().engine();
    if (!goalScene) {
        reportFailure(e, goalReason);
        return;
    }
    if (auto* path = gameObject().GetComponent<pathobject>()) path->setEnabled(false);
    std::vector<eng::anim::Animator*> anims;
    gameObject().GetComponentsInChildren<eng::anim::Animator>(anims, true);
    for (auto* a : anims) a->Play(goalState);
    // GameController's callgameover waits 3 seconds before it fails the mission, which leaves time
    // for the goal animation.
    reportFailure(e, goalReason, "callgameover");
}

void EnemyHealth::reflect(eng::TypeBuilder<EnemyHealth>& b) {
    b.field("health", &EnemyHealth::health)
        .field("goalScene", &EnemyHealth::goalScene)
        .field("dead", eng::ValueKind::Bool, [](const EnemyHealth& h) { return eng::Value(h.isDead()); })
        .op("Kill", &EnemyHealth::Kill)
        .op("Damage", &EnemyHealth::Damage)
        .op("removeCorpse", &EnemyHealth::removeCorpse);
}

}  // namespace game
