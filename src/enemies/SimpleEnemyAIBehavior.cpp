/*
 * Steers an enemy through a character controller: it chases, flees, wanders, patrols or hunts,
 * depending on distance and on whether the target can be seen. Update runs AIFunctionality each
 * frame, which picks one behaviour and ends in MoveTowards for the horizontal step, while
 * MonitorGravity handles the height. Attack, HuntDownTarget and WaypointPause are coroutines that
 * last over several frames. They share flags with the per-frame code, so changing a flag in one
 * place can start or stop work in another.
 */
#include "enemies/SimpleEnemyAIBehavior.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace game {

using namespace eng;
using physics::Physics;

void SimpleEnemyAIBehavior::reflect(TypeBuilder<SimpleEnemyAIBehavior>& b) {
    using T = SimpleEnemyAIBehavior;
    b.field("on", &T::on)
        .field("canFly", &T::canFly)
        .field("floatHeight", &T::floatHeight)
        .field("runAway", &T::runAway)
        .field("runTo", &T::runTo)
        .field("runDistance", &T::runDistance)
        .field("runBufferDistance", &T::runBufferDistance)
        .field("walkSpeed", &T::walkSpeed)
        .field("runSpeed", &T::runSpeed)
        .field("randomSpeed", &T::randomSpeed)
        .field("rotationSpeed", &T::rotationSpeed)
        .field("visualRadius", &T::visualRadius)
        .field("moveableRadius", &T::moveableRadius)
        .field("attackRange", &T::attackRange)
        .field("attackTime", &T::attackTime)
        .field("useWaypoints", &T::useWaypoints)
        .field("reversePatrol", &T::reversePatrol)
        .field("pauseAtWaypoints", &T::pauseAtWaypoints)
        .field("pauseMin", &T::pauseMin)
        .field("pauseMax", &T::pauseMax)
        .field("huntingTimer", &T::huntingTimer)
        .field("estimateElevation", &T::estimateElevation)
        .field("estRayTimer", &T::estRayTimer)
        .field("requireTarget", &T::requireTarget)
        .ref("target", &T::target)
        .ref("waypoints", &T::waypoints)
        .field("playerHasBeenSeen", ValueKind::Bool, [](const T& c) { return Value(c.alerted()); })
        .field("targetIsOutOfSight", ValueKind::Bool, [](const T& c) { return Value(c.hunting()); })
        .field("lastShotFired", ValueKind::Float, [](const T& c) { return Value(c.lastShot()); })
        .field("wpPatrol", ValueKind::Int, [](const T& c) { return Value(c.waypoint()); });
}

void SimpleEnemyAIBehavior::Start() {
    StartCoroutine(Initialize());
}

Routine SimpleEnemyAIBehavior::Initialize() {
    // Starting the timer at the present time makes the first ground measurement due as soon as the
    // clock moves on.
    if (estimateElevation && floatHeight > 0) estGravityTimer = Time::time();
    characterController = gameObject().GetComponent<physics::CharacterController>();
    // Opens the gate in Update, after the controller has been looked up.
    initialGo = true;
    co_await NextFrame{};
}

void SimpleEnemyAIBehavior::Update() {
    if (on && initialGo) AIFunctionality();
}

void SimpleEnemyAIBehavior::AIFunctionality() {
    GameObject* t = target.get();
    if (!t && requireTarget) return;
    Vec3 self = transform().position();
    // Updated whether or not the target is in sight, so a hunt heads for where the target was in
    // the frame it was lost.
    if (t) lastVisTargetPos = t->transform().position();
    float d = distance(self, lastVisTargetPos);
    Vec3 toward = lastVisTargetPos - self, away = self - lastVisTargetPos;
    const float now = Time::time();

    // Here go still holds the answer of the last TargetIsInSight call; this frame's test comes
    // further down.
    if (go) MonitorGravity();
    // Without a required target the enemy only patrols, even if a target is set.
    if (!requireTarget) {
        Patrol();
        return;
    }

    // The first branch that fits wins. The two run distances keep a runner from switching back and
    // forth. Take runAway with runDistance 10 and runBufferDistance 20: at 9 it sets
    // executeBufferState and runs, at 15 it still runs, and at 21 it leaves that state. The next
    // frame finds it beyond 10 and lets it wander.
    if (TargetIsInSight()) {
        if (!go) return;
        bool fleeOrRun = runAway || runTo;
        if (d > attackRange && !fleeOrRun) {
            // Ends a running Attack loop at its next check, since the enemy is walking again.
            enemyCanAttack = false;
            MoveTowards(toward);
        } else if (d > attackRange + 5 && smoothAttackRangeBuffer) {
            smoothAttackRangeBuffer = false;
            WalkNewPath();
        } else if (fleeOrRun && d > runDistance && !executeBufferState) {
            monitorRunTo = false;
            if (runAway)
                WalkNewPath();
            else
                MoveTowards(toward);
        } else if (fleeOrRun && d < runDistance && !executeBufferState) {
            enemyCanAttack = false;
            // monitorRunTo is set when a run has finished and cleared beyond runDistance. While it
            // is set, a runTo enemy that has already closed in goes on at walking speed instead of
            // starting another run.
            if (!monitorRunTo) executeBufferState = true;
            walkInRandomDirection = false;
            MoveTowards(runAway ? away : toward);
        } else if (runAway && executeBufferState && d < runBufferDistance) {
            MoveTowards(away);
        } else if (runTo && d > runBufferDistance) {
            MoveTowards(runAway ? away : toward);
        } else if (executeBufferState &&
                   ((runAway && d > runBufferDistance) || (runTo && d < runBufferDistance))) {
            monitorRunTo = true;
            executeBufferState = false;
        }

        bool inRange = false;
        if (d < attackRange) {
            if (runAway) smoothAttackRangeBuffer = true;
            inRange = true;
        } else if (!fleeOrRun && d < runDistance) {
            inRange = true;
        }
        // With an attackTime of 2 and a last shot at second 10, nothing starts until after second
        // 12.
        if (inRange && now > lastShotFired + attackTime) StartCoroutine(Attack());
        return;
    }

    if (playerHasBeenSeen && !targetIsOutOfSight && go) {
        // The deadline must be set before the hunt starts, because its loop compares the time with
        // it. targetIsOutOfSight, raised by the coroutine, keeps later frames from starting a
        // second hunt.
        lostPlayerTimer = now + huntingTimer;
        StartCoroutine(HuntDownTarget(lastVisTargetPos));
        return;
    }
    if (useWaypoints) {
        Patrol();
        return;
    }
    // During a hunt the coroutine does the moving. Random walking is for an enemy that has not
    // seen the target or has given up on it.
    if (playerHasBeenSeen || !go) return;
    if (moveableRadius == 0 || d < moveableRadius) WalkNewPath();
}

// More than a query: it also updates go and, on success, playerHasBeenSeen. The target needs a
// collider, because a line that hits nothing counts as not seen.
bool SimpleEnemyAIBehavior::TargetIsInSight() {
    GameObject* t = target.get();
    if (!t) return false;
    Vec3 self = transform().position(), there = t->transform().position();
    float d = distance(self, there);
    // Worked out before the sight tests, so it is current even for a hidden target. A radius of 0
    // means no limit, here and for visualRadius; with 30, a target 40 away makes the enemy stay
    // put.
    go = !(moveableRadius > 0 && d > moveableRadius);
    if (visualRadius > 0 && d > visualRadius) return false;
    auto hit = Physics::Linecast(self, there);
    if (!hit) return false;
    // Any other collider on the line blocks the sight.
    if (hit->transform() != &t->transform()) return false;
    playerHasBeenSeen = true;
    return true;
}

void SimpleEnemyAIBehavior::MoveTowards(Vec3 direction) {
    // Running wins over wandering, so an enemy in the buffer state uses runSpeed even if a random
    // walk is still flagged.
    float speed = static_cast<float>(executeBufferState      ? runSpeed
                                     : walkInRandomDirection ? randomSpeed
                                                             : walkSpeed);
    direction.y = 0;
    const float dt = Time::deltaTime();
    // Turns by a share of the remaining angle: a rotationSpeed of 5 and a frame of 0.02 seconds
    // cover a tenth of it. Only the yaw is kept, so the body stays upright.
    Quat turned = Quat::slerp(transform().rotation(), Quat::lookRotation(direction), rotationSpeed * dt);
    transform().setEulerAngles({0, turned.eulerAngles().y, 0});
    // Slower while still facing away, and never backwards.
    float k = mathf::clamp01(dot(transform().forward(), direction.normalized()));
    // Facing 60 degrees off the direction gives half speed, and 90 degrees or more gives none, so
    // the enemy turns on the spot first.
    Vec3 motion = transform().forward() * speed * k;
    // Walkers on the ground are pressed down at a constant speed that does not build up. Fliers
    // and hoverers are left to MonitorGravity.
    if (!canFly && floatHeight <= 0) motion.y -= gravity;
    if (auto* c = controller()) c->Move(motion * dt);
}

void SimpleEnemyAIBehavior::WalkNewPath() {
    const float now = Time::time();
    // The call that picks a direction does not move; later calls follow it. Once more than 2
    // seconds have passed the flag drops, and the next call picks again.
    if (walkInRandomDirection) {
        MoveTowards(randomDirection);
    } else {
        walkInRandomDirection = true;
        float r = playerHasBeenSeen ? 0.5f : 0.15f;
        float x = Random::range(-r, r);
        float z = Random::range(-r, r);
        randomDirection = {x, 0, z};
        randomDirectionTimer = now;
    }
    if (now - randomDirectionTimer > 2) walkInRandomDirection = false;
}

Vec3 SimpleEnemyAIBehavior::CurrentPath() const {
    // NewPath can leave the index outside a list of fewer than two waypoints. The enemy's own
    // position then stands in, which gives a distance of 0.
    if (wpPatrol < 0 || wpPatrol >= static_cast<int>(waypoints.size())) return transform().position();
    GameObject* w = waypoints[static_cast<size_t>(wpPatrol)].get();
    return w ? w->transform().position() : transform().position();
}

void SimpleEnemyAIBehavior::Patrol() {
    if (pauseWpControl) return;
    Vec3 p = CurrentPath();
    float dist = distance(transform().position(), p);
    MoveTowards(p - transform().position());
    // The distance includes height, so floatHeight is added: an enemy hovering 2 above a waypoint
    // on the ground is already 2 away, and counts as arrived within 3.5.
    if (dist <= floatHeight + 1.5f) {
        if (pauseAtWaypoints) {
            // Raised before the coroutine starts, so Patrol stands still and does not start
            // another pause every frame.
            pauseWpControl = true;
            StartCoroutine(WaypointPause());
        } else {
            NewPath();
        }
    }
}

Routine SimpleEnemyAIBehavior::WaypointPause() {
    co_await WaitForSeconds(Random::range(pauseMin, pauseMax));
    // Moves on before patrolling resumes; with the old waypoint still in reach, Patrol would pause
    // there again.
    NewPath();
    pauseWpControl = false;
}

// With four waypoints and reversePatrol the index goes 0, 1, 2, 3, 2, 1, 0, 1; without it, 3 is
// followed by 0. The end points are not visited twice in a row, hence count - 2 and 1 at the
// turns.
void SimpleEnemyAIBehavior::NewPath() {
    int count = static_cast<int>(waypoints.size());
    if (!wpCountdown) {
        ++wpPatrol;
        if (wpPatrol >= count) {
            if (reversePatrol) {
                wpCountdown = true;
                wpPatrol = count - 2;
            } else {
                wpPatrol = 0;
            }
        }
    } else if (reversePatrol) {
        --wpPatrol;
        if (wpPatrol < 0) {
            wpCountdown = false;
            wpPatrol = 1;
        }
    }
}

// Walks towards one fixed position, one step a frame, until the target is seen again or
// lostPlayerTimer passes. Seeing it hands control back to the chase; running out of time also
// clears playerHasBeenSeen, so the enemy returns to its idle behaviour.
Routine SimpleEnemyAIBehavior::HuntDownTarget(Vec3 position) {
    targetIsOutOfSight = true;
    while (true) {
        MoveTowards(position - transform().position());
        if (TargetIsInSight()) {
            targetIsOutOfSight = false;
            break;
        }
        if (Time::time() > lostPlayerTimer) {
            targetIsOutOfSight = false;
            playerHasBeenSeen = false;
            break;
        }
        co_await NextFrame{};
    }
}

Routine SimpleEnemyAIBehavior::Attack() {
    // Raised ahead of the check below, so a call made while the loop is running keeps that loop
    // going instead of starting a second one.
    enemyCanAttack = true;
    if (enemyIsAttacking) co_return;
    enemyIsAttacking = true;
    while (enemyCanAttack) {
        lastShotFired = Time::time();
        co_await WaitForSeconds(attackTime);
    }
}

// One ground measurement straight down: too close (1, rise), too far (2, sink) or at height (3).
void SimpleEnemyAIBehavior::measureGround(bool hovering) {
    auto hit = Physics::Raycast(transform().position(), -Vec3::up());
    if (hit) {
        // With a floatHeight of 2, a reading of 1.2 means rise by 0.8, 3 means sink by 1, and 1.5
        // to 2.5 counts as at height.
        float h = hit->distance;
        if (h < floatHeight - 0.5f) {
            estCheckDirection = 1;
            estHeight = floatHeight - h;
        } else if (h > floatHeight + 0.5f) {
            estCheckDirection = 2;
            estHeight = h - floatHeight;
        } else {
            estCheckDirection = 3;
        }
    } else if (hovering) {
        // No ground found: a hoverer is taken to be too high and sinks, while others keep their
        // last estimate.
        estCheckDirection = 2;
        estHeight = 2 * floatHeight;
    }
}

// Works out a vertical speed v in one of three ways and applies it as a separate move. With
// estimating on, the ground is measured only every estRayTimer seconds and the travel in between
// is deducted from estHeight; otherwise a ray is cast on each call.
void SimpleEnemyAIBehavior::MonitorGravity() {
    const float now = Time::time();
    const float dt = Time::deltaTime();
    const bool hovering = !canFly && floatHeight > 0;
    const bool estimating = estimateElevation && estRayTimer > 0;
    float v = 0;
    if (estimating) {
        if (now > estGravityTimer) {
            measureGround(hovering);
            estGravityTimer = now + estRayTimer;
        }
        if (estCheckDirection == 2)
            v = hovering ? -gravity : -antigravity;
        else if (estCheckDirection == 1)
            v = antigravity;
        // v is signed: the estimate shrinks while rising and grows while sinking.
        if (estCheckDirection == 1 || estCheckDirection == 2) estHeight -= v * dt;
    } else if (hovering) {
        // The ray reaches 1 past floatHeight, which leaves a resting band: at a floatHeight of 2
        // the enemy rises below 2, sinks when no ground lies within 3, and holds in between.
        auto hit = Physics::Raycast(transform().position(), -Vec3::up(), floatHeight + 1);
        if (!hit)
            v = -gravity;
        else if (hit->distance < floatHeight)
            v = antigravity;
    } else {
        // Here finding no ground leaves the height alone, unlike for a hoverer, and the resting
        // band is half a unit to either side.
        auto hit = Physics::Raycast(transform().position(), -Vec3::up());
        if (hit && hit->distance < floatHeight - 0.5f)
            v = antigravity;
        else if (hit && hit->distance > floatHeight + 0.5f)
            v = -antigravity;
    }
    // A rise stops once the estimated distance is used up, without waiting for the next
    // measurement.
    if (estimateElevation && estHeight < 0) return;
    if (auto* c = controller()) c->Move({0, v * dt, 0});
}

}  // namespace game
