#include "cli/Steps.h"

#include <string>
#include <vector>

#include "platform/ui/Pointer.h"

namespace sniper {
namespace {

std::string joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const auto& p : problems) s += (s.empty() ? "" : "; ") + p;
    return s;
}

}  // namespace

void registerGameSteps(ScenarioRunner& r) {
    r.addStep("press", [](StepContext& c) {
        if (!c.arg.is_string()) return c.fail("press takes the name of an object with a button");
        // A tap arrives within a frame: the frame runs after it, so what the press switched on has
        // started before the next step.
        if (auto why = eng::ui::pressByName(c.arg.get<std::string>())) return c.fail(*why);
        c.runner.frame();
    });
    // The simulated device and networks: the keys given change from now on; a bad key is reported
    // and the others still apply.
    r.addStep("device", [&r](StepContext& c) {
        if (!c.arg.is_object()) return c.fail("device takes an object with \"internet\", \"memory_mb\", \"development\"");
        auto problems = r.runtime().sdk().applyDeviceStep(c.arg);
        if (!problems.empty()) c.fail(joined(problems));
    });
    r.addStep("ads", [&r](StepContext& c) {
        if (!c.arg.is_object()) return c.fail("ads takes an object with \"primary\" and/or \"secondary\"");
        auto problems = r.runtime().sdk().applyAdsStep(c.arg);
        if (!problems.empty()) c.fail(joined(problems));
    });
    // The player closes the full-screen ad on top; the network reports the close at the next frame.
    r.addStep("close_ad", [&r](StepContext& c) {
        if (c.arg != true) return c.fail("close_ad takes true");
        if (!r.runtime().sdk().closeFullScreenAd()) c.fail("no full-screen ad is showing");
    });
    r.addMissing("touch", "the touch-control package");
    r.addMissing("fire", "the sniper-ballistics package");
    r.addMissing("zoom", "the sniper-ballistics package");
    r.addMissing("kill", "the sniper-ballistics package");
}

}  // namespace sniper
