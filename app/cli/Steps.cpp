#include "cli/Steps.h"

namespace sniper {

void registerGameSteps(ScenarioRunner& r) {
    r.addMissing("press", "the UI button layer");
    r.addMissing("device", "the simulated device");
    r.addMissing("ads", "the simulated ad networks");
    r.addMissing("close_ad", "the simulated ad networks");
    r.addMissing("touch", "the touch-control package");
    r.addMissing("fire", "the sniper-ballistics package");
    r.addMissing("zoom", "the sniper-ballistics package");
    r.addMissing("kill", "the sniper-ballistics package");
}

}  // namespace sniper
