#pragma once
// Sounds the gameplay scenes play beyond their builders' own sources.
#include "platform/core/Engine.h"

namespace game {

// The gameplay scene's extra sound objects: the bullet impacts (`ImpactSounds`).
void addMissionSounds(eng::Engine& e);
// Every button of the scene built so far (inactive ones too) clicks when pressed, through the
// audio source on the object named `clickObject`.
void addButtonClicks(eng::Engine& e, std::string_view clickObject);

}  // namespace game
