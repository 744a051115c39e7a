#pragma once
// Whether the shot the rifle would fire now reaches a target: the bullet's flight (with its drop, as
// the package flies it) against where the target's hit box will be when the bullet gets there, and
// what else it would meet on the way. The check also gives the turn that would bring the bullet
// through the hit box's centre, so aiming converges on a moving target with its lead and drop.
#include <limits>
#include <string>

#include "autoplay/Aim.h"
#include "autoplay/Targets.h"
#include "platform/ballistics/Ballistics.h"

namespace eng::ballistics {
class SniperRifle;
}

namespace game::autoplay {

struct ShotCheck {
    float miss = std::numeric_limits<float>::infinity();  // metres from the part's centre, at the closest
    float flightTime = 0;  // seconds of game time until the bullet is closest to it
    bool blocked = false;  // it would land on something else first
    std::string blockedBy;
    bool safe = true;  // it passes no civilian or bomb and cannot land on one
    std::string danger;
    ViewAngles correction;  // degrees to turn to bring the bullet through the centre
};

// How close to a part's centre a bullet must pass to be sure of hitting it.
float hitTolerance(eng::ballistics::BodyPart part);

// The rifle's next shot, as it would leave now, against `part` of `target`; `targets` are the
// scene's, among them the civilians and bombs it must not endanger.
ShotCheck checkShot(eng::Engine& e, const eng::ballistics::SniperRifle& rifle, const AimControl& aim,
                    const EnemyHealth& target, eng::ballistics::BodyPart part, const MotionTracker& motion,
                    const std::vector<EnemyHealth*>& targets);

// What stands first on the straight line from the eye to the part (past the player's own rig), if
// it is not the target: the name of its object, else empty.
std::string inTheWay(const AimControl& aim, const EnemyHealth& target, eng::ballistics::BodyPart part);

// The part is in plain sight from the eye: the first thing on the straight line to its centre
// (past the player's own rig) is the target.
bool inSight(const AimControl& aim, const EnemyHealth& target, eng::ballistics::BodyPart part);

// The reticle rests on that part of the target now (what the straight line along the view meets
// first, past the player's own rig, is its hit box of that part).
bool reticleOn(const AimControl& aim, const EnemyHealth& target, eng::ballistics::BodyPart part);

}  // namespace game::autoplay
