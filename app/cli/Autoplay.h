#pragma once
// `sniper autoplay`: the bot plays missions headless with the fixed frame time, through the player's
// own controls, and reports each one (won or failed and why, game time, shots, hits, headshots,
// cash); with --economy it plays all 90 in order from a fresh save through the menus, buying each
// next rifle as soon as the cash allows.
#include "platform/runtime/Runtime.h"

namespace sniper {

struct AutoplayOptions {
    int mode = 0;   // 1 to 3; 0: every mode (with all)
    int level = 0;  // from 1; 0: every level of the mode
    bool all = false;
    bool json = false;
    bool economy = false;
};

// The exit status: 0 when every level played was won, 1 when one was lost, 2 for bad options.
int runAutoplay(eng::RuntimeOptions opts, const AutoplayOptions& o);

}  // namespace sniper
