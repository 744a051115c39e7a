/*
 * Each physics step after isFireStart is set, the gun drops a target beyond its range, turns
 * toward the one that remains and calls shoot(), which counts down a cooldown and fires when it
 * runs out. A shot takes a bullet from the object pool, sets damage and spread in
 * applyDifficulty() and hands them to BulletFly::Fly, after which the bullet moves by itself.
 * Without a target neither the turning nor the cooldown advances.
 */
#include "enemies/AIShoot.h"

#include <algorithm>
#include <cmath>

#include "effects/ShotEffects.h"
#include "enemies/BulletFly.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Time.h"

namespace game {

void AIShoot::Start() {
    currestClosetDis = range;
    if (eng::GameObject* m = muzzlefalsh.get()) m->SetActive(false);
    // As many bullets as this gun can have in the air, built with the level rather than in a fight.
    if (bulletTemplate) {
        // The gun fires at most once per fixed step, so the interval is floored there, which also
        // avoids dividing by a shootFreq of 0. With shootFreq 0.5 and a 3 s lifetime this prepares
        // 6 + 1 = 7 bullets.
        const float every = std::max(shootFreq, eng::Time::fixedDeltaTime());
        const auto aloft = static_cast<size_t>(std::ceil(BulletFly::kLifetime / every)) + 1;
        eng::ObjectPool::of(gameObject().engine()).prepare(*bulletTemplate, aloft);
    }
}

void AIShoot::FixedUpdate() {
    if (!isFireStart) return;
    currestClosetDis = range;
    if (eng::GameObject* t = target.get()) {
        distance = eng::distance(transform().position(), t->transform().position());
        if (distance > range) target = nullptr;
    }
    if (eng::GameObject* t = target.get()) {
        // Turn the forward axis toward the target by at most RotateSpeed × step radians.
        eng::Vec3 want = (t->transform().position() - transform().position()).normalized();
        eng::Vec3 have = transform().forward();
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
        // return NaN.
        float angle = std::acos(eng::mathf::clamp(eng::dot(have, want), -1.f, 1.f));
        float maxStep = RotateSpeed * eng::Time::deltaTime();
        eng::Vec3 dir = want;
        if (angle > maxStep) {
            eng::Vec3 axis = eng::cross(have, want);
            // The cross product vanishes when the target is straight behind and gives no axis to
            // turn about, so the gun's own up axis is used.
            if (axis.sqrMagnitude() < 1e-12f) axis = transform().up();
            dir = eng::Quat::angleAxis(maxStep * eng::kRad2Deg, axis.normalized()) * have;
        }
        // A gun already on its target sets the rotation it has, which changes nothing below it.
        if (dir.sqrMagnitude() > 0) transform().setRotation(eng::Quat::lookRotation(dir));
    }
    // Tested again because the range check above may have just cleared the target.
    if (target) shoot();
}

void AIShoot::applyDifficulty() {
    switch (_ShootingDifficulty) {
        case ShootingDifficulty::Easy:
            playerDamage = 1;
            eng::Log::info("Normal");
            break;
        case ShootingDifficulty::Medium:
            playerDamage = 7;
            eng::Log::info("Medium");
            break;
        case ShootingDifficulty::Hard:
            playerDamage = 1;
            eng::Log::info("Hard");
            break;
    }
    // Negative ranges spread the shot to one side only: BulletFly draws x between f.x - 0.007 and
    // f.x, and y between f.y - 0.02 and f.y.
    errorRange = -0.007f;
    errorRange1 = -0.02f;
}

void AIShoot::shoot() {
    cd -= eng::Time::fixedDeltaTime();
    if (cd > 0) return;
    // Restarted before the checks below, so a gun with no shoot point or template also waits a
    // full interval before it tries again.
    cd = shootFreq;
    eng::GameObject* sp = shootPoint.get();
    if (!sp || !bulletTemplate) return;
    auto& e = gameObject().engine();
    // Bullets come from the engine's pool and go back to it when they land.
    eng::GameObject& bullet =
        eng::ObjectPool::of(e).take(*bulletTemplate, sp->transform().position(), sp->transform().rotation());
    // Must come before Fly, which receives the damage and the ranges set here. Running it per shot
    // lets a changed difficulty apply from the next bullet.
    applyDifficulty();
    if (eng::GameObject* m = muzzlefalsh.get()) {
        m->SetActive(true);
        // Drops the hide still pending from the previous shot, which would otherwise cut this
        // flash short when shots come less than 0.06 s apart.
        CancelInvoke("hideFlash");
        Invoke("hideFlash", kFlashSeconds);
    }
    if (auto* fx = effects::ShotEffects::find(e))
        fx->muzzle(sp->transform().position(), transform().forward());
    // The bullet starts at the shoot point but takes its direction from the gun's own transform.
    // The template goes along so that the bullet can return to the right pool.
    if (auto* fly = bullet.GetComponent<BulletFly>())
        fly->Fly(transform(), shootPower, errorRange, errorRange1, playerDamage, bulletTemplate);
}

void AIShoot::hideFlash() {
    if (eng::GameObject* m = muzzlefalsh.get()) m->SetActive(false);
}

void AIShoot::reflect(eng::TypeBuilder<AIShoot>& b) {
    b.op("hideFlash", &AIShoot::hideFlash)
        .field("_ShootingDifficulty", &AIShoot::_ShootingDifficulty)
        .field("shootPower", &AIShoot::shootPower)
        .field("shootFreq", &AIShoot::shootFreq)
        .field("RotateSpeed", &AIShoot::RotateSpeed)
        .field("cd", &AIShoot::cd)
        .field("range", &AIShoot::range)
        .field("distance", &AIShoot::distance)
        .field("isFireStart", &AIShoot::isFireStart)
        .ref("target", &AIShoot::target)
        .ref("shootPoint", &AIShoot::shootPoint);
}

}  // namespace game
