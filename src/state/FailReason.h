#pragma once
// Why a mission failed, as the failure panel tells the player in one short line. Whoever fails the
// mission says why just before it calls the mission controller by name.
#include <string_view>

namespace eng {
class Engine;
}

namespace game {

enum class FailReason {
    Unknown,            // failed by a call that gave no reason
    TimeRanOut,         // the mission timer
    ShotDown,           // the player's health
    CivilianHit,        // a civilian ("public") killed
    BombHit,            // a bomb ("Bomb") set off
    TargetEscaped,      // an enemy reached its escape point
    EnemyReachedTower,  // a chaser reached the foot of the tower
};

// The panel's line; empty for Unknown.
std::string_view failReasonLine(FailReason why);

// Tells the scene's mission controller ("_GameController") why, then sends it `op`: the failure
// itself, or a failure that follows a short scripted moment. Nothing happens without a controller.
void reportFailure(eng::Engine& e, FailReason why, std::string_view op = "levelFailedFuntion");

}  // namespace game
