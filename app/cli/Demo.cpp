#include "cli/Demo.h"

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
    nlohmann::json steps = nlohmann::json::array({
        {{"load", game::kStartupSceneName}},
        {{"get", {{"scene", true}}}},
        {{"wait", seconds}},
        {{"get", {{"scene", true}}}},
    });
    int rc = runner.run(steps);
    std::printf("sniper: demo finished; the save is in %s\n", rt->dataDir().c_str());
    return rc;
}

}  // namespace sniper
