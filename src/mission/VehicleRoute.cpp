/*
 * Drives a vehicle through a small state machine that is stepped once per frame. While driving, it
 * moves towards the next route point, turns to face it and picks the following point on arrival.
 * The driver's death leads to braking on the ground or to a fall for aircraft, and both end in a
 * resting state that nothing here leaves. Positions are set directly on the transform, so the
 * route itself takes no notice of obstacles.
 */
#include "mission/VehicleRoute.h"

#include <algorithm>
#include <cmath>

#include "mission/EnemyHealth.h"
#include "mission/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace game {

using eng::Vec3;

namespace {
// How fast a ground vehicle whose driver is gone slows to a halt, units per second squared.
constexpr float kBraking = 4.f;
constexpr float kGravity = 9.81f;
}  // namespace

// The position at this moment becomes entry 0 of the route, so three points give four entries and
// the first goal is entry 1. With no points the only entry is the start itself, and the vehicle
// begins parked.
void VehicleRoute::Awake() {
    route_.clear();
    route_.push_back(transform().position());
    route_.insert(route_.end(), points.begin(), points.end());
    next_ = route_.size() > 1 ? 1 : 0;
    step_ = 1;
    speedNow_ = speed;
    if (route_.size() < 2) state_ = State::Parked;
}

Vec3 VehicleRoute::nextPoint() const {
    return route_.empty() ? transform().position() : route_[static_cast<size_t>(next_)];
}

// A vehicle without a driver, or whose driver has no EnemyHealth, counts as driven and keeps
// going.
bool VehicleRoute::driverDead() const {
    const eng::GameObject* d = driver.get();
    if (!d) return false;
    const auto* h = d->GetComponent<EnemyHealth>();
    return h && h->isDead();
}

// The controller is looked up until one is found and then kept; until that happens a waiting
// vehicle holds still.
bool VehicleRoute::playing() {
    if (!waitForPlay) return true;
    if (!controller_) controller_ = gameObject().engine().findObjectOfType<GameController>();
    const GameController* gc = controller_.get();
    return gc && gc->playing();
}

void VehicleRoute::Update() {
    const float dt = eng::Time::deltaTime();
    if (dt <= 0) return;
    // Parked is included so that an aircraft at the end of its route still falls. The later states
    // are left out, because entering again each frame would reset the fall speed.
    if ((state_ == State::Driving || state_ == State::Parked) && driverDead()) {
        state_ = flying ? State::Falling : State::Stopping;
        fallSpeed_ = 0;
    }
    switch (state_) {
        case State::Driving:
            if (playing()) drive(dt);
            break;
        case State::Stopping:
            // Braking takes 4 off the speed per second, so a vehicle doing 5 halts after about
            // 1.25 s, still following its route meanwhile.
            speedNow_ = std::max(0.f, speedNow_ - kBraking * dt);
            if (speedNow_ <= 0) {
                state_ = State::Down;
                break;
            }
            drive(dt);
            break;
        case State::Falling:
            fall(dt);
            break;
        case State::Parked:
        case State::Down:
            break;
    }
}

void VehicleRoute::drive(float dt) {
    eng::Transform& t = transform();
    const Vec3 goal = route_[static_cast<size_t>(next_)];
    const Vec3 pos = t.position();
    const Vec3 to = goal - pos;
    const float step = speedNow_ * dt;
    // A goal within this frame's step is taken exactly, which prevents overshooting and circling
    // back. At speed 5 and a frame of 0.02 s the step is 0.1 units.
    if (to.magnitude() <= step) {
        t.setPosition(goal);
        advance();
    } else {
        t.setPosition(pos + to.normalized() * step);
    }
    // Uses the direction measured before the move, since advance() may already have chosen another
    // goal.
    face(to, dt);
}

void VehicleRoute::face(Vec3 direction, float dt) {
    Vec3 d = direction;
    if (!flying) d.y = 0;
    // With no usable direction, as when it already stands on the goal, the present rotation is
    // kept.
    if (d.sqrMagnitude() < 1e-8f) return;
    d = d.normalized();
    if (flying) {
        // Climbs and dives read as a nose up or down, never steeper than 20 degrees.
        const float flat = std::hypot(d.x, d.z);
        // The limit is in radians. A 45 degree climb gives 0.785 and is cut to 0.35; the flat part
        // is then rescaled by the cosine so the vector keeps length 1.
        const float pitch = std::clamp(std::atan2(d.y, flat), -0.35f, 0.35f);
        d = flat > 1e-4f ? Vec3{d.x / flat * std::cos(pitch), std::sin(pitch), d.z / flat * std::cos(pitch)}
                         : transform().forward();
    }
    eng::Transform& t = transform();
    // Turns by at most turnRate times the frame time, 2.4 degrees at 120 and 0.02 s, so corners
    // are rounded visually while the path stays straight.
    t.setRotation(eng::Quat::rotateTowards(t.rotation(), eng::Quat::lookRotation(d), turnRate * dt));
}

void VehicleRoute::advance() {
    const int n = static_cast<int>(route_.size());
    if (n < 2) return;
    switch (loop) {
        case Loop::Once:
            if (next_ == n - 1)
                state_ = State::Parked;
            else
                ++next_;
            break;
        case Loop::PingPong:
            // Turns round before stepping out of range: with four entries, going up from 3 would
            // give 4, so the step becomes -1 and the next goal is 2. At entry 0 it flips back to
            // 1.
            if (next_ + step_ < 0 || next_ + step_ >= n) step_ = -step_;
            next_ += step_;
            break;
        case Loop::Loop:
            // After the last point the goal wraps to entry 0, the start position.
            next_ = (next_ + 1) % n;
            break;
    }
}

// Down to whatever is under it (not its own parts), drifting on as it goes.
void VehicleRoute::fall(float dt) {
    eng::Transform& t = transform();
    fallSpeed_ += kGravity * dt;
    speedNow_ = std::max(0.f, speedNow_ - kBraking * dt);
    const Vec3 pos = t.position();
    Vec3 ahead = t.forward();
    ahead.y = 0;
    const Vec3 drift = ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() * (speedNow_ * dt) : Vec3{};
    const float drop = fallSpeed_ * dt;
    // Stands for no ground found; the vehicle then simply goes on falling this frame.
    float ground = -1e9f;
    // The ray starts half a unit above the origin so that a surface level with the vehicle is
    // still hit.
    for (const auto& hit : eng::physics::Physics::RaycastAll(pos + Vec3{0, 0.5f, 0}, Vec3{0, -1, 0}, 2000.f,
                                                             eng::physics::kDefaultRaycastLayers,
                                                             eng::physics::QueryTriggerInteraction::Ignore)) {
        const eng::GameObject* go = hit.gameObject.get();
        // Without this skip the vehicle's own colliders would count as ground and stop the fall in
        // mid-air.
        if (go && (go == &gameObject() || go->transform().isChildOf(t))) continue;
        ground = hit.point.y;
        break;
    }
    // Lands when this frame's drop would reach the surface: at height 10 with a drop of 0.3 and
    // ground at 9.8, it is set to 9.8 instead of 9.7.
    if (pos.y - drop <= ground) {
        t.setPosition({pos.x + drift.x, ground, pos.z + drift.z});
        state_ = State::Down;
        return;
    }
    t.setPosition(pos + drift + Vec3{0, -drop, 0});
}

void VehicleRoute::reflect(eng::TypeBuilder<VehicleRoute>& b) {
    b.field("speed", &VehicleRoute::speed)
        .field("flying", &VehicleRoute::flying)
        .field("moving", eng::ValueKind::Bool, [](const VehicleRoute& r) { return eng::Value(r.moving()); })
        .field("crashed", eng::ValueKind::Bool, [](const VehicleRoute& r) { return eng::Value(r.crashed()); })
        .ref("driver", &VehicleRoute::driver);
}

}  // namespace game
