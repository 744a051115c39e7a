#pragma once
// Sounds the gameplay scenes play beyond their builders' own sources.
#include "platform/core/Engine.h"

namespace game {

// The gameplay scene's extra sound objects: the bullet impacts (`ImpactSounds`).
void addMissionSounds(eng::Engine& e);

}  // namespace game
