/*
 * Runs slow-motion effects around a killing shot as a small state machine: Idle to Following to
 * Impact to Idle for the ride, or Idle to Beat to Idle for the short effect. The shot report
 * predicts the bullet's flight and picks the effect, the land listener moves it on when that
 * bullet ends, and LateUpdate places the camera and times the phases in unscaled time. Ways out of
 * a running effect go through finish, which restores the time scale, the camera and the hidden
 * objects.
 */
#include "platform/ballistics/BulletTimeCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace eng::ballistics {

BulletTimeCamera* BulletTimeCamera::inScene(Engine& e) {
    return e.findObjectOfType<BulletTimeCamera>();
}

bool BulletTimeCamera::anyRunning(Engine& e) {
    for (auto* c : e.findObjectsOfType<BulletTimeCamera>(true))
        if (c->running()) return true;
    return false;
}

std::string BulletTimeCamera::effectName(int index) const {
    return index >= 0 && index < static_cast<int>(effectNames.size())
               ? effectNames[static_cast<size_t>(index)]
               : std::string();
}

void BulletTimeCamera::Awake() {
    if (GameObject* c = followCamera.get()) c->SetActive(false);
    landListener_ =
        BallisticsWorld::of(gameObject().engine()).addLandListener([this](BulletId id, const BulletHit* h) {
            landed(id, h);
        });
}

void BulletTimeCamera::OnDestroy() {
    cutShort();
    // find rather than of, so that tearing down does not create a ballistics world just to
    // unregister from it.
    if (auto* w = BallisticsWorld::find(gameObject().engine())) w->removeLandListener(landListener_);
}

void BulletTimeCamera::OnDisable() {
    cutShort();
}

void BulletTimeCamera::setScale(float scale) {
    // Only touch the time scale while it is still the one this effect set.
    if (ourScale_ >= 0 && Time::timeScale() != ourScale_) {
        ourScale_ = -1;
        return;
    }
    // Saved only when no scale of ours is in force, so going from Following to Impact keeps the
    // scale from before the ride instead of saving the ride's own slow motion.
    if (ourScale_ < 0) savedScale_ = Time::timeScale();
    Time::setTimeScale(scale);
    // Read back rather than copied from the argument, so the later equality tests compare with the
    // value Time really holds.
    ourScale_ = Time::timeScale();
}

void BulletTimeCamera::begin(Phase p, float scale) {
    // Set only when leaving Idle, so safetySeconds covers the whole effect, ride and impact
    // together, while phaseStart_ restarts with each phase.
    if (phase_ == Phase::Idle) effectStart_ = Time::unscaledTime();
    phase_ = p;
    phaseStart_ = Time::unscaledTime();
    setScale(scale);
}

void BulletTimeCamera::shotFired(BulletId id, const BulletSpec& params) {
    if (armed_ == Effect::None || running()) return;
    BallisticsWorld& w = BallisticsWorld::of(gameObject().engine());
    float flight = 0;
    auto hit = w.predict(params, &flight);
    // A shot that is not predicted to kill leaves the effect armed for the next one.
    if (!hit || !BallisticsWorld::wouldKill(*hit)) return;
    if (armed_ == Effect::Simple) {
        // Simple stays armed after use; the beat itself waits until this bullet lands.
        beatOnLanding_ = true;
        beatBullet_ = id;
        return;
    }
    // The last bullet: ride it. Slow enough that the ride lasts a moment, not so slow it drags.
    armed_ = Effect::None;
    followed_ = id;
    float scale = followScale;
    // Real ride time is flight / scale, so these bounds keep it between the two limits. With a
    // flight of 0.5 s and the default settings the range is 0.2 to 0.625, so followScale 0.06 is
    // raised to 0.2 and the ride lasts 2.5 s. minRideSeconds must be above zero and no larger than
    // maxRideSeconds, since std::clamp needs ordered bounds.
    if (flight > 0) scale = std::clamp(followScale, flight / maxRideSeconds, flight / minRideSeconds);
    scale = std::clamp(scale, 0.01f, 1.f);
    hidden_.clear();
    for (auto& o : hideWhileRunning) {
        GameObject* go = o.get();
        // Remembers which objects were on, index by index, so that finish does not switch on
        // something that was already off before the ride.
        hidden_.push_back(go && go->activeSelf());
        if (go) go->SetActive(false);
    }
    if (GameObject* c = followCamera.get()) c->SetActive(true);
    placeCamera(params.origin, params.velocity.normalized());
    begin(Phase::Following, scale);
}

void BulletTimeCamera::landed(BulletId id, const BulletHit* hit) {
    if (phase_ == Phase::Following && id == followed_) {
        // Bullet ids start at 1, so 0 stands for no bullet.
        followed_ = 0;
        if (hit) {
            impactPoint_ = hit->hit.point;
            impactDir_ = hit->direction;
            begin(Phase::Impact, impactScale);
        } else {
            finish();
        }
        return;
    }
    if (beatOnLanding_ && id == beatBullet_) {
        // The wait ends with the bullet either way; one that expires without a hit gives no beat.
        beatOnLanding_ = false;
        if (hit && phase_ == Phase::Idle) begin(Phase::Beat, beatScale);
    }
}

void BulletTimeCamera::placeCamera(Vec3 at, Vec3 dir) {
    GameObject* c = followCamera.get();
    if (!c || dir.sqrMagnitude() == 0) return;
    Vec3 right = cross(Vec3::up(), dir).normalized();
    // A bullet flying straight up or down is parallel to the up vector and gives a zero cross
    // product, so a fixed sideways axis is used.
    if (right.sqrMagnitude() == 0) right = Vec3::right();
    Vec3 pos = at - dir * followDistance + Vec3::up() * followHeight + right * followSide;
    c->transform().setPosition(pos);
    c->transform().lookAt(at + dir * 2.f);
}

void BulletTimeCamera::LateUpdate() {
    if (phase_ == Phase::Idle) return;
    const float now = Time::unscaledTime();
    // Someone else took over the time scale (a pause, a menu): stop without undoing it.
    if (ourScale_ >= 0 && Time::timeScale() != ourScale_) {
        ourScale_ = -1;
        finish();
        return;
    }
    if (now - effectStart_ > safetySeconds) {
        finish();
        return;
    }
    switch (phase_) {
        case Phase::Following: {
            auto* w = BallisticsWorld::find(gameObject().engine());
            const Bullet* b = w ? w->bullet(followed_) : nullptr;
            // The bullet can vanish without a landing report, for example when a scene unload
            // drops the bullets, and the ride must not wait for it.
            if (!b) {
                finish();
                return;
            }
            placeCamera(b->position, b->velocity.normalized());
            break;
        }
        case Phase::Impact: {
            // A slow turn around the impact while the target falls.
            float t = (now - phaseStart_) / std::max(0.01f, impactHoldSeconds);
            if (GameObject* c = followCamera.get()) {
                // t runs from 0 to 1 over the hold, so the view turns 25 degrees in all. The
                // camera stays followDistance + 1.5 behind the impact, 2.9 units by default.
                Vec3 dir = (Quat::angleAxis(25.f * t, Vec3::up()) * impactDir_).normalized();
                Vec3 right = cross(Vec3::up(), dir).normalized();
                c->transform().setPosition(impactPoint_ - dir * (followDistance + 1.5f) + Vec3::up() * 0.4f +
                                           right * 0.5f);
                c->transform().lookAt(impactPoint_);
            }
            if (t >= 1.f) finish();
            break;
        }
        case Phase::Beat:
            if (now - phaseStart_ >= beatSeconds) finish();
            break;
        case Phase::Idle:
            break;
    }
}

void BulletTimeCamera::finish() {
    // Restores the old scale only while ours is still in force; a scale set by other code
    // meanwhile stays.
    if (ourScale_ >= 0 && Time::timeScale() == ourScale_) Time::setTimeScale(savedScale_);
    ourScale_ = -1;
    phase_ = Phase::Idle;
    followed_ = 0;
    if (GameObject* c = followCamera.get()) c->SetActive(false);
    // Both sizes are checked because hideWhileRunning is public and may have changed length since
    // the ride began.
    for (size_t i = 0; i < hideWhileRunning.size() && i < hidden_.size(); ++i)
        if (GameObject* go = hideWhileRunning[i].get(); go && hidden_[i]) go->SetActive(true);
    hidden_.clear();
}

void BulletTimeCamera::cutShort() {
    beatOnLanding_ = false;
    if (phase_ != Phase::Idle) finish();
}

void BulletTimeCamera::reflect(TypeBuilder<BulletTimeCamera>& b) {
    b.op("armLastBullet", &BulletTimeCamera::armLastBullet)
        .op("armSimple", &BulletTimeCamera::armSimple)
        .op("disarm", &BulletTimeCamera::disarm)
        .op("cutShort", &BulletTimeCamera::cutShort)
        .field("armed", ValueKind::Int,
               [](const BulletTimeCamera& c) { return Value(static_cast<int>(c.armed())); })
        .field("running", ValueKind::Bool, [](const BulletTimeCamera& c) { return Value(c.running()); })
        .field("followScale", &BulletTimeCamera::followScale);
}

}  // namespace eng::ballistics
