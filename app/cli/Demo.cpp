#include "cli/Demo.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/Game.h"
#include "cli/Scenario.h"
#include "cli/Steps.h"
#include "content/GameContent.h"

namespace sniper {

int runHeadlessDemo(eng::RuntimeOptions opts, double seconds) {
    std::printf("sniper: no display; running the headless demo (%.0f s of game time)\n", seconds);
    auto rt = makeGame(std::move(opts));
    Trace trace(stdout);
    ScenarioRunner runner(*rt, trace);
    registerGameSteps(runner);
    // The start-up flow as a player would go through it: the agreement on the first launch, the
    // main menu, then mode 1, its first level and the first weapon into the mission.
    bool firstLaunch = rt->prefs().getInt("privacy") != 1;
    nlohmann::json steps = nlohmann::json::array();
    steps.push_back({{"load", game::kStartupSceneName}});
    steps.push_back({{"wait", 7.1}});
    if (firstLaunch) steps.push_back({{"press", "AgreeButton"}});
    steps.push_back({{"wait", 7.1}});
    steps.push_back({{"get", {{"scene", true}}}});
    for (const char* b : {"PlayButton", "Mode1Card", "ModeSelectButton", "Level1Button", "LevelPlayButton",
                          "WeaponSelectButton"})
        steps.push_back({{"press", b}});
    steps.push_back({{"wait", std::max(1.0, seconds - 14.2)}});
    steps.push_back({{"get", {{"scene", true}}}});
    int rc = runner.run(steps);
    rt->closeSave();
    std::printf("sniper: demo finished; the save is in %s\n", rt->dataDir().c_str());
    return rc;
}

}  // namespace sniper
