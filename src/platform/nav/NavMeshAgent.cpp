/*
 * Walks an agent over a Detour mesh, frame by frame. SetDestination and Update both go through
 * ensurePlaced() first, which ties mesh_, poly_ and pos_ to the running scene's mesh, since
 * polygon references mean nothing on another one. plan() turns the destination into corridor_ and
 * end_, and refreshCorners() derives corners_ and remaining_ from them. Update steps along the
 * corners, lets Detour correct the step, then trims or re-plans the corridor so that it starts at
 * poly_ again.
 */
#include "platform/nav/NavMeshAgent.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavWorld.h"

namespace eng::nav {

namespace {
constexpr float kArrived = 1e-3f;
// Detour takes points as float[3], so this relies on x, y and z lying next to each other in Vec3.
const float* f3(const Vec3& v) {
    return &v.x;
}
}  // namespace

// Comparing meshes makes this false as soon as the scene switches mesh, before the agent is placed
// again.
bool NavMeshAgent::isOnNavMesh() const {
    NavWorld* w = NavWorld::current();
    return placed_ && mesh_ && w && w->mesh() == mesh_;
}

// `at` is a point on the surface, without baseOffset. The old placement is dropped first, so a
// failure leaves the agent off the mesh. The path is not touched: callers must re-plan or reset
// it.
bool NavMeshAgent::place(Vec3 at) {
    placed_ = false;
    mesh_.reset();
    NavWorld* w = NavWorld::current();
    const dtNavMeshQuery* q = w ? w->query() : nullptr;
    if (!q) return false;
    dtQueryFilter f = filterFor(areaMask);
    PolyRef ref = 0;
    Vec3 pt;
    if (!nearestPoly(*q, at, w->mesh()->queryExtents(), f, ref, pt)) return false;
    mesh_ = w->mesh();
    poly_ = ref;
    pos_ = pt;
    placed_ = true;
    writeTransform();
    return true;
}

// Keeps the agent on the running scene's mesh: placed when a mesh appears or changes, and again
// when something else moved its object (a teleport), re-planning a path it had.
bool NavMeshAgent::ensurePlaced() {
    NavWorld* w = NavWorld::current();
    if (!w || !w->mesh()) {
        placed_ = false;
        mesh_.reset();
        hasPath_ = false;
        return false;
    }
    // An outside move counts only while the agent writes the transform itself; otherwise the
    // object is free to be elsewhere.
    bool moved = placed_ && updatePosition && distance(transform().position(), written_) > 1e-3f;
    if (placed_ && w->mesh() == mesh_ && !moved) return true;
    bool had = hasPath_;
    // Takes off the offset that writeTransform() adds: with baseOffset 1, an object at height 3 is
    // looked up around height 2.
    if (!place(transform().position() - Vec3::up() * baseOffset)) {
        hasPath_ = false;
        return false;
    }
    // The old corridor starts from the former place or mesh. A failed plan still returns true
    // here, so callers check hasPath_ themselves.
    if (had) plan();
    return true;
}

void NavMeshAgent::writeTransform() {
    if (!updatePosition) return;
    transform().setPosition(pos_ + Vec3::up() * baseOffset);
    // Read back rather than computed, so rounding inside the transform is not taken for a
    // teleport.
    written_ = transform().position();
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    destination_ = target;
    // A destination needs the mesh: one still on its way is waited for here.
    if (NavWorld* w = NavWorld::current()) w->ready();
    if (!ensurePlaced()) {
        // Logged once per agent; later failures just return false.
        if (!warned_)
            Log::error(
                fmt::format("NavMeshAgent on '{}': SetDestination needs an active agent placed on a "
                            "navigation mesh",
                            gameObject().name));
        warned_ = true;
        return false;
    }
    // Measured from the planned destination, not the last one, so small moves add up: with a
    // threshold of 0.5, two steps of 0.3 the same way re-plan on the second.
    if (hasPath_ && distance(target, plannedFor_) <= repathThreshold) {
        // Close to the planned destination: keep the corridor; the end point follows when the new
        // destination lies on the corridor's last polygon.
        NavWorld* w = NavWorld::current();
        dtQueryFilter f = filterFor(areaMask);
        PolyRef ref = 0;
        Vec3 pt;
        // A partial path ends at the nearest reachable point, so its end must not jump to the
        // target.
        if (status_ == NavMeshPathStatus::PathComplete && !corridor_.empty() &&
            nearestPoly(*w->query(), target, mesh_->queryExtents(), f, ref, pt) && ref == corridor_.back()) {
            end_ = pt;
            refreshCorners();
        }
        return true;
    }
    return plan();
}

// Needs a placed agent. The path is cleared first, so a failed search leaves hasPath_ false.
// currentSpeed_ is left alone, so re-planning on the move does not halt the agent.
bool NavMeshAgent::plan() {
    ++searches_;
    corridor_.clear();
    corners_.clear();
    remaining_ = 0;
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    const dtNavMeshQuery* q = NavWorld::current()->query();
    dtQueryFilter f = filterFor(areaMask);
    PolyRef endRef = 0;
    Vec3 endPt;
    if (!nearestPoly(*q, destination_, mesh_->queryExtents(), f, endRef, endPt)) return false;
    status_ = findCorridor(*q, poly_, pos_, endRef, endPt, f, corridor_, end_);
    if (status_ == NavMeshPathStatus::PathInvalid) return false;
    plannedFor_ = destination_;
    hasPath_ = true;
    refreshCorners();
    return true;
}

// corridor_ must already start at the polygon under pos_.
void NavMeshAgent::refreshCorners() {
    cornersOf(*NavWorld::current()->query(), pos_, end_, corridor_, corners_);
    remaining_ = polylineLength(corners_);
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (NavWorld* w = NavWorld::current()) w->ready();
    // place() also updates written_, so the next frame does not mistake the warp for an outside
    // move.
    if (!place(position)) return false;
    ResetPath();
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    corridor_.clear();
    corners_.clear();
    remaining_ = 0;
    status_ = NavMeshPathStatus::PathInvalid;
    velocity_ = {};
    currentSpeed_ = 0;
}

void NavMeshAgent::OnEnable() {
    ensurePlaced();
}

void NavMeshAgent::Update() {
    const float dt = Time::deltaTime();
    // Placement runs even for a stopped agent, which thus follows a mesh change. Stopping keeps
    // the path but loses the speed.
    if (!ensurePlaced() || !hasPath_ || isStopped) {
        velocity_ = {};
        currentSpeed_ = 0;
        return;
    }
    // The velocity below divides by dt.
    if (dt <= 0) return;
    const float toStop = remaining_ - stoppingDistance;
    if (toStop <= kArrived) {
        velocity_ = {};
        currentSpeed_ = 0;
        return;
    }
    // Speed: accelerate toward `speed`; with auto-braking slow down so as to stop at the end.
    float desired = speed;
    // From v² = 2·a·d: with acceleration 8 and 1 unit left the limit is 4 units per second, so a
    // speed of 3.5 starts braking about 0.77 units before the stop.
    if (autoBraking) desired = std::min(desired, std::sqrt(2.f * acceleration * toStop));
    currentSpeed_ = mathf::moveTowards(currentSpeed_, desired, acceleration * dt);
    float left = std::min(currentSpeed_ * dt, toStop);

    // Walk along the corners, turning at each one within the frame.
    Vec3 p = pos_;
    size_t reached = 0;  // corners passed this frame
    // Corner 0 is the agent's own position. With 1.0 left and the next corner 0.4 away, the agent
    // takes that corner and spends 0.6 on the following leg.
    for (size_t i = 1; left > 0 && i < corners_.size(); ++i) {
        float d = distance(p, corners_[i]);
        if (d <= left) {
            p = corners_[i];
            left -= d;
            reached = i;
        } else {
            p = p + (corners_[i] - p) * (left / d);
            left = 0;
        }
    }

    // Stay on the surface, and follow the polygons the move went through.
    const dtNavMeshQuery* q = NavWorld::current()->query();
    dtQueryFilter f = filterFor(areaMask);
    float res[3];
    PolyRef visited[16];
    int nvisited = 0;
    Vec3 next = p;
    // Detour keeps the move within the mesh but does not put the result on the surface, hence the
    // separate height query. If the call fails, the uncorrected point and the old polygon stand.
    if (dtStatusSucceed(q->moveAlongSurface(poly_, f3(pos_), f3(p), &f, res, visited, &nvisited, 16)) &&
        nvisited > 0) {
        next = {res[0], res[1], res[2]};
        poly_ = visited[nvisited - 1];
        float h = 0;
        if (dtStatusSucceed(q->getPolyHeight(poly_, res, &h))) next.y = h;
    }
    // Taken from the corrected move, so it must come before pos_ is overwritten.
    velocity_ = (next - pos_) / dt;
    PolyRef before = corridor_.empty() ? 0 : corridor_.front();
    pos_ = next;
    auto it = std::find(corridor_.begin(), corridor_.end(), poly_);
    if (it == corridor_.end()) {
        plan();  // left the corridor
    } else if (it == corridor_.begin() && poly_ == before && distance(next, p) < 1e-3f) {
        // Still in the same polygon and on the path: the corners ahead stay as they are.
        corners_.erase(corners_.begin(), corners_.begin() + static_cast<std::ptrdiff_t>(reached));
        // The last corner passed is now at the front and gives way to the agent's position: with 2
        // passed, corners 0 and 1 are gone and corner 2 is replaced.
        corners_.front() = pos_;
        remaining_ = polylineLength(corners_);
    } else {
        // Drops the polygons behind the agent, as refreshCorners() expects.
        corridor_.erase(corridor_.begin(), it);
        refreshCorners();
    }
    writeTransform();
    if (updateRotation) face(dt);
}

void NavMeshAgent::face(float dt) {
    Vec3 v{velocity_.x, 0, velocity_.z};
    // Too slow on the ground plane to give a direction, so the heading stays.
    if (v.magnitude() < 1e-3f) return;
    // Yaw 0 looks along +z, so x comes first: a move along +x gives 90 degrees.
    float target = std::atan2(v.x, v.z) * kRad2Deg;
    float yaw = mathf::moveTowardsAngle(transform().eulerAngles().y, target, angularSpeed * dt);
    transform().setRotation(Quat::euler(0, yaw, 0));
}

// remainingDistance and hasPath are registered through getters, as they follow from the path.
void NavMeshAgent::reflect(TypeBuilder<NavMeshAgent>& b) {
    b.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("repathThreshold", &NavMeshAgent::repathThreshold)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("remainingDistance", ValueKind::Float,
               [](const NavMeshAgent& a) { return Value(a.remainingDistance()); })
        .field("hasPath", ValueKind::Bool, [](const NavMeshAgent& a) { return Value(a.hasPath()); })
        .op("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace eng::nav
