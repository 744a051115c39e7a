/*
 * Fires, reloads and animates the recoil of a sniper rifle. Fire builds the shot with aimedShot,
 * adds spread, hands it to BallisticsWorld and then reports the bullet to the bullet-time camera;
 * flash, sounds and messages follow. Update counts down the fire interval and the reload and eases
 * the recoil out. The ammo, timers and recoil state set by Fire and Reload are what Update works
 * on.
 */
#include "platform/ballistics/SniperRifle.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/ballistics/BulletTimeCamera.h"
#include "platform/ballistics/SniperScope.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace eng::ballistics {

void SniperRifle::Awake() {
    ammo_ = magazineSize;
}

SniperRifle* SniperRifle::active(Engine& e) {
    return e.findObjectOfType<SniperRifle>();
}

namespace {
// One running total per engine of OnEnable calls. It only goes up, so it counts enable events, not
// the rifles enabled now.
struct RifleEnables {
    explicit RifleEnables(Engine&) {}
    uint64_t count = 0;
};
}  // namespace

uint64_t SniperRifle::enables(const Engine& e) {
    // Looks the service up without creating it, so an engine where no rifle was ever enabled reads
    // 0.
    const RifleEnables* r = e.findService<RifleEnables>();
    return r ? r->count : 0;
}

void SniperRifle::OnEnable() {
    ++gameObject().engine().service<RifleEnables>().count;
}

Vec3 SniperRifle::aimDirection(float spreadDegrees) const {
    GameObject* from = aimFrom.get();
    const Transform& t = from ? from->transform() : transform();
    Vec3 f = t.forward();
    if (spreadDegrees <= 0) return f;
    // A uniform point in the cone around the view.
    float r = spreadDegrees * std::sqrt(Random::value());
    float a = Random::range(0.f, 360.f);
    Quat q = Quat::angleAxis(r * std::cos(a * kDeg2Rad), t.up()) *
             Quat::angleAxis(r * std::sin(a * kDeg2Rad), t.right());
    return (q * f).normalized();
}

BulletSpec SniperRifle::aimedShot() const {
    GameObject* from = aimFrom.get();
    const Transform& t = from ? from->transform() : transform();
    BulletSpec s;
    s.origin = t.position();
    s.damage = damage;
    s.impulse = impulse;
    s.maxDistance = maxRange;
    s.layerMask = layerMask;
    s.shooter = &gameObject();
    s.ignoreRoot = ignoreRoot;
    s.visual = bulletVisual;
    Vec3 dir = t.forward();
    if (autoRange) {
        // Raise the aim by the drop over the distance to what is under the cross-hair.
        BallisticsWorld& w = BallisticsWorld::of(gameObject().engine());
        BulletSpec probe = s;
        probe.velocity = dir * 1e6f;  // a straight line: the sight line
        // Time enough for the probe to cover maxRange at its speed, with a 0.05 s margin.
        probe.maxLifetime = maxRange / 1e6f + 0.05f;
        float tof = 0;
        if (auto h = w.predict(probe, &tof)) {
            float d = h->hit.distance;
            float flight = d / std::max(1.f, muzzleVelocity);
            // Gravity points down, so subtracting the drop below raises the aim. At 400 units and
            // a muzzle velocity of 800 the flight is 0.5 s and the drop 0.5 * 9.81 * 0.25, about
            // 1.23 units. Wind and air drag are not part of this estimate.
            Vec3 drop = w.gravity * (0.5f * flight * flight);
            Vec3 aimPoint = s.origin + dir * d - drop;
            dir = (aimPoint - s.origin).normalized();
        }
    }
    s.velocity = dir * muzzleVelocity;
    return s;
}

bool SniperRifle::Fire() {
    if (!isActiveAndEnabled()) return false;
    if (BulletTimeCamera::anyRunning(gameObject().engine())) return false;
    if (!ready()) {
        // Pulling the trigger on an empty magazine starts the reload instead of firing.
        if (ammo_ <= 0 && !reloading()) Reload();
        return false;
    }
    BulletSpec params = aimedShot();
    float spread = SniperScope::zoomLevel > 0 ? scopedSpreadDegrees : hipSpreadDegrees;
    if (spread > 0) {
        float speed = params.velocity.magnitude();
        Vec3 base = params.velocity.normalized();
        // Only the offset from the centre line is added to the shot, so the raised aim from
        // autoRange is kept; the result is rescaled to the original speed.
        Vec3 jitter = aimDirection(spread) - aimDirection(0);
        params.velocity = (base + jitter).normalized() * speed;
    }
    Engine& e = gameObject().engine();
    BallisticsWorld& world = BallisticsWorld::of(e);
    lastBullet_ = world.fire(params);
    ++shots_;
    --ammo_;
    cooldown_ = fireInterval;
    recoil_ = 1.f;
    // params already includes the spread, so the camera predicts the same bullet that was fired.
    if (BulletTimeCamera* cam = BulletTimeCamera::inScene(e)) cam->shotFired(lastBullet_, params);
    if (GameObject* m = muzzleFlash.get()) {
        m->SetActive(true);
        // Without this, the timer of an earlier shot could hide the new flash too soon.
        CancelInvoke("hideFlash");
        Invoke("hideFlash", 0.06f);
    }
    if (auto* s = fireSound.get()) s->Play();
    gameObject().SendMessage("dorecoil");
    for (const auto& [object, op] : fireMessages)
        if (GameObject* go = e.find(object)) go->SendMessage(op);
    if (ammo_ <= 0) Reload();
    return true;
}

void SniperRifle::hideFlash() {
    if (GameObject* m = muzzleFlash.get()) m->SetActive(false);
}

void SniperRifle::Reload() {
    // A call during a reload does not restart it, and a full magazine needs none.
    if (reloading() || ammo_ >= magazineSize) return;
    reloadLeft_ = reloadTime;
    if (auto* s = reloadSound.get()) s->Play();
}

void SniperRifle::Update() {
    const float dt = Time::deltaTime();
    if (cooldown_ > 0) cooldown_ = std::max(0.f, cooldown_ - dt);
    if (reloadLeft_ > 0) {
        reloadLeft_ -= dt;
        if (reloadLeft_ <= 0) {
            reloadLeft_ = 0;
            ammo_ = magazineSize;
        }
    }
    // Recoil: a sharp kick that eases back, applied as an offset on top of whatever else moves
    // the model (the sway of the aim controls).
    if (recoil_ > 0 || applied_ > 0) {
        recoil_ = std::max(0.f, recoil_ - dt / std::max(0.01f, recoilRecovery));
        // Smoothstep easing: recoil_ 1 gives 1, 0.5 gives 0.5 and 0.25 gives about 0.16, so the
        // kick leaves and settles gently.
        float k = recoil_ * recoil_ * (3.f - 2.f * recoil_);
        applyRecoil(k);
    }
}

void SniperRifle::applyRecoil(float k) {
    Transform& t = transform();
    // Moves by the change since the last call, so motion added by other code survives.
    t.setLocalPosition(t.localPosition() + Vec3{0, 0, -recoilBack * (k - applied_)});
    // The first turn cancels the pitch applied last time and the second applies the new one;
    // applied_ must therefore always match what is on the transform.
    t.setLocalRotation(t.localRotation() * Quat::euler(recoilPitch * applied_, 0, 0) *
                       Quat::euler(-recoilPitch * k, 0, 0));
    applied_ = k;
}

void SniperRifle::OnDisable() {
    recoil_ = 0;
    // Takes the remaining offset off the model, so that it is not left kicked back while Update is
    // not running.
    applyRecoil(0);
}

// ammo and shots are registered with a getter only, unlike the settings, which are bound to their
// members.
void SniperRifle::reflect(TypeBuilder<SniperRifle>& b) {
    b.op("Fire", &SniperRifle::FireOp)
        .op("Reload", &SniperRifle::Reload)
        .op("hideFlash", &SniperRifle::hideFlash)
        .field("weaponName", &SniperRifle::weaponName)
        .field("damage", &SniperRifle::damage)
        .field("muzzleVelocity", &SniperRifle::muzzleVelocity)
        .field("fireInterval", &SniperRifle::fireInterval)
        .field("magazineSize", &SniperRifle::magazineSize)
        .field("ammo", ValueKind::Int, [](const SniperRifle& r) { return Value(r.ammo()); })
        .field("shots", ValueKind::Int, [](const SniperRifle& r) { return Value(r.shotsFired()); });
}

}  // namespace eng::ballistics
