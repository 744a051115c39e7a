#pragma once
// The whole game from a fresh save, as a player who never watches an ad plays it: through the
// start-up screen and the menus into every level of every mode in order, buying each next rifle
// of the weapon panel (in its order, with its own buy button) as soon as the cash allows and taking
// the best rifle owned into each mission. A lost mission is replayed (its level stays locked until
// it is won); a level lost every time ends the run.
#include <functional>
#include <string>
#include <vector>

#include "autoplay/MissionBot.h"

namespace eng {
class Engine;
}

namespace game::autoplay {

struct Purchase {
    int weapon = 0;  // index in the weapon panel
    std::string name;
    int price = 0;
    int cashBefore = 0;
    int afterLevel = 0;       // levels won before it (0: before the first mission)
    int mode = 1, level = 1;  // the mission it was bought for, from the weapon panel before it
};

struct EconomyLevel {
    MissionResult result;  // of the last attempt
    int attempts = 1;
    int weapon = 0;  // the rifle taken into the mission
    int cashAfter = 0;
};

struct EconomyReport {
    std::vector<EconomyLevel> levels;
    std::vector<Purchase> purchases;
    bool finished = false;  // every level won
    std::string stoppedBecause;
};

struct EconomyOptions {
    int attempts = 3;  // tries at a level before its mode is given up
    int levels = 0;    // levels to play (0: all 90)
};

class Economy {
  public:
    using StepFrame = std::function<void()>;
    struct Listener {
        std::function<void(const EconomyLevel&)> level;
        std::function<void(const Purchase&)> purchase;
        std::function<void(int mode, int level)> starting;  // before each attempt's menus
    };
    Economy(eng::Engine& e, StepFrame frame, Listener listener = {}, EconomyOptions options = {});
    EconomyReport run();

  private:
    bool toMainMenu(std::string& why);
    bool openWeaponPanel(int mode, int index, std::string& why);
    bool buyAndSelect(int wonSoFar, int mode, int level, std::string& why, int& weapon);
    bool pageTo(int weapon, std::string& why);

    eng::Engine& engine_;
    StepFrame frame_;
    Listener listener_;
    EconomyOptions options_;
    EconomyReport report_;
};

}  // namespace game::autoplay
