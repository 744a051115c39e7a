#include "cli/Steps.h"

#include "platform/ui/Pointer.h"

namespace sniper {

void registerGameSteps(ScenarioRunner& r) {
    r.addStep("press", [](StepContext& c) {
        if (!c.arg.is_string()) return c.fail("press takes the name of an object with a button");
        // A tap arrives within a frame: the frame runs after it, so what the press switched on has
        // started before the next step.
        if (auto why = eng::ui::pressByName(c.arg.get<std::string>())) return c.fail(*why);
        c.runner.frame();
    });
    r.addMissing("device", "the simulated device");
    r.addMissing("ads", "the simulated ad networks");
    r.addMissing("close_ad", "the simulated ad networks");
    r.addMissing("touch", "the touch-control package");
    r.addMissing("fire", "the sniper-ballistics package");
    r.addMissing("zoom", "the sniper-ballistics package");
    r.addMissing("kill", "the sniper-ballistics package");
}

}  // namespace sniper
