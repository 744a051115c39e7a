#pragma once
// The fuel barrels and the chasers of a level: what the level builder adds around the enemies
// package's barrel and chaser (`ShotDamage`, `ChaseWhenPlaying`) so that they play a part in a mission.
#include "content/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"

namespace eng {
class Engine;
}

namespace game::content {

// Under `root`: the level's barrels, and when it has chasers, the ground's navigation mesh, the
// goal at the foot of the tower (a "gameover" trigger) and the chasers, each a shootable enemy.
void buildHazards(eng::Engine& e, eng::GameObject& root, int mode, const LevelSpec& params);

// What the chasers run over: the ground around the tower out to them, with the props as obstacles,
// and the settings its mesh is built with.
eng::nav::NavGeometry chaseGround(const LevelSpec& params);
eng::nav::NavBuildSettings chaseGroundSettings();

}  // namespace game::content
