#pragma once
#include "platform/runtime/Runtime.h"

namespace sniper {
// The headless demo: loads the start-up scene, runs the start-up flow into the main menu and prints
// what happens (scene loads, log lines, saved values) as it goes.
int runHeadlessDemo(eng::RuntimeOptions opts, double seconds);
}  // namespace sniper
