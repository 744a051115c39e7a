#pragma once
// The movement brain of an enemy on a character controller: patrols waypoints or wanders in short
// random legs, notices its target by distance and a clear line of sight, then closes in (or keeps
// its distance, or runs to a buffer distance), keeps an attack rhythm in range, hunts the last seen
// position for a while after losing sight, and holds a hover height or falls under its own gravity.
// It deals no damage: the attack rhythm is a timing hook only.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"

namespace game {

class SimpleEnemyAIBehavior : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "SimpleEnemyAIBehavior";

    // Settings.
    bool on = true;
    bool canFly = false;
    float floatHeight = 0;  // 0 or less: a walking unit
    bool runAway = false;
    bool runTo = false;
    float runDistance = 25;
    float runBufferDistance = 50;
    int walkSpeed = 10;
    int runSpeed = 15;
    int randomSpeed = 10;
    float rotationSpeed = 20;
    float visualRadius = 100;    // 0 or less: unlimited
    float moveableRadius = 200;  // 0 or less: unlimited
    float attackRange = 10;
    float attackTime = 0.5f;
    bool useWaypoints = false;
    bool reversePatrol = true;
    std::vector<eng::ObjRef> waypoints;
    bool pauseAtWaypoints = false;
    float pauseMin = 1, pauseMax = 3;
    float huntingTimer = 5;
    bool estimateElevation = false;
    float estRayTimer = 1;
    bool requireTarget = true;
    eng::ObjRef target;

    void Start() override;
    void Update() override;

    static void reflect(eng::TypeBuilder<SimpleEnemyAIBehavior>& b);

    // Run-time state, readable for tests and the inspector.
    bool alerted() const { return playerHasBeenSeen; }
    bool hunting() const { return targetIsOutOfSight; }
    bool wandering() const { return walkInRandomDirection; }
    bool running() const { return executeBufferState; }
    bool attacking() const { return enemyCanAttack; }
    bool waypointPause() const { return pauseWpControl; }
    float lastShot() const { return lastShotFired; }
    int waypoint() const { return wpPatrol; }
    eng::Vec3 wanderDirection() const { return randomDirection; }
    float estimatedHeight() const { return estHeight; }
    int elevationDirection() const { return estCheckDirection; }
    void advanceWaypoint() { NewPath(); }  // for tools: one step of the patrol order

  private:
    void AIFunctionality();
    bool TargetIsInSight();
    void MoveTowards(eng::Vec3 direction);
    void WalkNewPath();
    void Patrol();
    eng::Vec3 CurrentPath() const;
    void NewPath();
    void MonitorGravity();
    void measureGround(bool hovering);
    eng::Routine Initialize();
    eng::Routine Attack();
    eng::Routine HuntDownTarget(eng::Vec3 position);
    eng::Routine WaypointPause();
    eng::physics::CharacterController* controller() const { return characterController.get(); }

    bool initialGo = false;
    bool go = true;
    eng::Vec3 lastVisTargetPos{};
    eng::Ref<eng::physics::CharacterController> characterController;
    bool playerHasBeenSeen = false;
    bool enemyCanAttack = false;
    bool enemyIsAttacking = false;
    bool executeBufferState = false;
    bool walkInRandomDirection = false;
    float lastShotFired = 0;
    float lostPlayerTimer = 0;
    bool targetIsOutOfSight = false;
    eng::Vec3 randomDirection{};
    float randomDirectionTimer = 0;
    float gravity = 20;
    float antigravity = 2;
    float estHeight = 0;
    float estGravityTimer = 0;
    int estCheckDirection = 0;
    bool wpCountdown = false;
    bool monitorRunTo = false;
    int wpPatrol = 0;
    bool pauseWpControl = false;
    bool smoothAttackRangeBuffer = false;
};

}  // namespace game
