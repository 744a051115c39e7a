#pragma once
#include <filesystem>
#include <string>

#include "platform/runtime/Runtime.h"

namespace sniper {

// The game in a window: the start-up scene first, real clock, until the window closes.
int runWindowed(eng::RuntimeOptions opts);

// Runs the start-up flow (or a scenario) in a hidden window for `afterSeconds` of game time and
// saves what the screen shows as a PNG, shrunk to `width` x `height` when both are given (the game
// itself draws at the window's size either way).
int runScreenshot(eng::RuntimeOptions opts, const std::filesystem::path& png, double afterSeconds,
                  const std::string& scenarioFile, int width = 0, int height = 0);

bool displayAvailable();

}  // namespace sniper
