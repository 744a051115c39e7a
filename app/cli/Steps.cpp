#include "cli/Steps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Aim.h"
#include "autoplay/Shot.h"
#include "autoplay/Targets.h"
#include "mission/EnemyHealth.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/ballistics/SniperControls.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Selectable.h"

namespace sniper {
namespace {

std::string joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const auto& p : problems) s += (s.empty() ? "" : "; ") + p;
    return s;
}

}  // namespace

namespace {

// The point steps measure from: the player's eye.
eng::Vec3 playerEye(eng::Engine& e) {
    eng::GameObject* player = e.findWithTag("Player");
    return player ? player->transform().position() + eng::Vec3{0, 1.6f, 0} : eng::Vec3{};
}

void addPlaySteps(ScenarioRunner& r) {
    r.addStep("touch", [](StepContext& c) {
        if (!c.arg.is_object() || !c.arg.contains("pad") || !c.arg["pad"].is_string())
            return c.fail("touch needs \"pad\" and the drag \"dx\", \"dy\" in pixels");
        std::string pad = c.arg["pad"].get<std::string>();
        float dx = c.arg.value("dx", 0.f), dy = c.arg.value("dy", 0.f);
        if (!eng::touchpad::drag(pad, dx, dy)) return c.fail("no touch area named " + pad);
        c.runner.frame();
    });
    r.addStep("fire", [](StepContext& c) {
        if (c.arg != true) return c.fail("fire takes true");
        // The fire control of the mission's controls, pressed as a player would.
        if (auto why = eng::ui::pressByName("FireButton")) return c.fail("no fire control to press: " + *why);
        c.runner.frame();
    });
    r.addStep("zoom", [](StepContext& c) {
        if (!c.arg.is_number_integer() || c.arg.get<int>() < 0 || c.arg.get<int>() > 4)
            return c.fail("zoom takes a level from 0 to 4");
        auto* controls = c.runner.engine().findObjectOfType<eng::ballistics::SniperControls>();
        if (!controls) return c.fail("no zoom control in this scene");
        int level = c.arg.get<int>();
        // Through the zoom slider when the scene has one, so that what it is wired to follows.
        eng::GameObject* s = c.runner.engine().find("ZoomSlider");
        auto* slider = s ? s->GetComponent<eng::ui::Slider>() : nullptr;
        if (slider) {
            const float t = static_cast<float>(level) / 4.f;
            if (slider->value() == t) slider->setValueWithoutNotify(t == 0.f ? 1.f : 0.f);
            slider->setValue(t);
        } else {
            controls->SetZoom(level);
        }
        c.runner.frame();
    });
    r.addStep("aim", [](StepContext& c) {
        const char* usage =
            "aim takes {\"enemy\": \"nearest\" or a name, \"part\": \"head\" or \"body\", \"offset\": [x, y, "
            "z], \"frames\": N}";
        if (!c.arg.is_object()) return c.fail(usage);
        // "at" and "headshot" name the target and the part as the kill step does.
        const std::string which = c.arg.value("enemy", c.arg.value("at", std::string("nearest")));
        const std::string partName =
            c.arg.value("part", std::string(c.arg.value("headshot", true) ? "head" : "body"));
        if (partName != "head" && partName != "body") return c.fail("aim's part is \"head\" or \"body\"");
        const auto part =
            partName == "head" ? eng::ballistics::BodyPart::Head : eng::ballistics::BodyPart::Body;
        const auto offsetArg = c.arg.value("offset", std::vector<float>{0, 0, 0});
        if (offsetArg.size() != 3) return c.fail(usage);
        const eng::Vec3 offset{offsetArg[0], offsetArg[1], offsetArg[2]};
        const int frames = c.arg.value("frames", 300);
        if (frames < 0) return c.fail("aim's frames is a count");
        auto& e = c.runner.engine();
        game::autoplay::AimControl aim(e);
        if (!aim.ready()) return c.fail("no look controller in this scene");
        // Named targets include civilians and bombs, as for kill; else a solid object of that name
        // (a fuel barrel, a vehicle), aimed at its middle.
        game::EnemyHealth* target = game::autoplay::findTarget(e, which, aim.eye());
        eng::physics::Collider* solid = nullptr;
        if (!target && which != "nearest")
            for (eng::physics::Collider* col : e.findObjectsOfType<eng::physics::Collider>())
                if (col->gameObject().name == which && !col->isTrigger) {
                    solid = col;
                    break;
                }
        if (!target && !solid)
            return c.fail(which == "nearest" ? "no living enemy" : "no living target named " + which);
        const std::string who = target ? target->gameObject().name : which;
        const std::string what = target ? who + "'s " + partName : who;
        const bool onPart = target && offset == eng::Vec3{};
        // Done when the reticle rests on the part, or, for a point, within the finest turn a drag makes.
        auto there = [&](eng::Vec3 at) {
            if (onPart) return game::autoplay::reticleOn(aim, *target, part);
            auto want = aim.anglesTo(at);
            const auto now = aim.view();
            return want && std::fabs(want->yaw - now.yaw) < 0.03f &&
                   std::fabs(want->pitch - now.pitch) < 0.03f;
        };
        for (int i = 0;; ++i) {
            std::optional<eng::Vec3> at;
            if (target) {
                at = game::autoplay::partCentre(target->gameObject(), part);
                if (!at) return c.fail(fmt::format("{} has no {} to aim at", who, partName));
            } else {
                const auto box = solid->bounds();
                at = (box.min + box.max) * 0.5f;
            }
            *at = *at + offset;
            if (there(*at)) return;
            if (i == frames) break;
            auto view = aim.anglesTo(*at);
            if (!view) return c.fail("the view cannot turn onto " + what);
            aim.turnToward(*view);
            c.runner.frame();
            if (target && target->isDead()) return c.fail(fmt::format("{} died while the view turned", who));
        }
        c.fail(fmt::format("the reticle did not reach {} in {} frames", what, frames));
    });
    r.addStep("kill", [](StepContext& c) {
        if (!c.arg.is_object())
            return c.fail("kill takes {\"enemy\": \"nearest\" or a name, \"headshot\": true or false}");
        std::string which = c.arg.value("enemy", std::string("nearest"));
        bool head = c.arg.value("headshot", false);
        auto& e = c.runner.engine();
        const eng::Vec3 from = playerEye(e);
        game::EnemyHealth* target = game::autoplay::findTarget(e, which, from);
        if (!target)
            return c.fail(which == "nearest" ? "no living enemy" : "no living target named " + which);
        auto* rifle = eng::ballistics::SniperRifle::active(e);
        auto& world = eng::ballistics::BallisticsWorld::of(e);
        // A killing bullet: more damage than any target has, at the asked part.
        auto hit = world.directHit(target->gameObject(),
                                   head ? eng::ballistics::BodyPart::Head : eng::ballistics::BodyPart::Body,
                                   from, 1e6f, rifle ? &rifle->gameObject() : nullptr);
        world.deliver(hit);
        c.runner.frame();
    });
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
        if (!c.arg.is_object())
            return c.fail("device takes an object with \"internet\", \"memory_mb\", \"development\"");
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
    addPlaySteps(r);
}

}  // namespace sniper
