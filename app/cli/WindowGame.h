#pragma once
#include <filesystem>
#include <string>

#include "platform/runtime/Runtime.h"

namespace sniper {

// The game in a window: the start-up scene first, real clock, until the window closes.
int runWindowed(eng::RuntimeOptions opts);

// Runs the start-up flow (or a scenario) in a hidden window for `afterSeconds` of game time and
// saves what the screen shows as a PNG.
int runScreenshot(eng::RuntimeOptions opts, const std::filesystem::path& png, double afterSeconds,
                  const std::string& scenarioFile);

bool displayAvailable();

}  // namespace sniper
