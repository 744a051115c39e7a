#pragma once
#include "cli/Scenario.h"

namespace sniper {
// Adds the steps served by the game's subsystems (UI taps, the simulated device and ad networks,
// touch pads, firing, zoom, kills).
void registerGameSteps(ScenarioRunner& runner);
}  // namespace sniper
