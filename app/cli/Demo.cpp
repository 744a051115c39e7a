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
    // The way into the mission takes 14.2 s of game time, in two waits for the start-up screens; the
    // demo then stays in the mission for at least 1 s.
    constexpr double kFlowSeconds = 14.2;
    const double inMission = std::max(1.0, seconds - kFlowSeconds);
    std::printf("sniper: no display; running the headless demo (%.0f s of game time)\n",
                kFlowSeconds + inMission);
    auto rt = makeGame(std::move(opts));
    Trace trace(stdout);
    ScenarioRunner runner(*rt, trace);
    registerGameSteps(runner);
    // The start-up flow as a player would go through it: the agreement on the first launch, the
    // main menu, then mode 1, its first level and the first weapon into the mission.
    bool firstLaunch = rt->prefs().getInt("privacy") != 1;
    nlohmann::json steps = nlohmann::json::array();
    steps.push_back({{"load", game::kStartupSceneName}});
    steps.push_back({{"wait", kFlowSeconds / 2}});
    if (firstLaunch) steps.push_back({{"press", "AgreeButton"}});
    steps.push_back({{"wait", kFlowSeconds / 2}});
    steps.push_back({{"get", {{"scene", true}}}});
    for (const char* b : {"PlayButton", "Mode1Card", "ModeSelectButton", "Level1Button", "LevelPlayButton",
                          "WeaponSelectButton"})
        steps.push_back({{"press", b}});
    steps.push_back({{"wait", inMission}});
    steps.push_back({{"get", {{"scene", true}}}});
    int rc = runner.run(steps);
    rt->closeSave();
    std::printf("sniper: demo finished; the save is in %s\n", rt->dataDir().c_str());
    return rc;
}

}  // namespace sniper
