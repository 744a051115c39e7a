#include "cli/Steps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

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

// The enemy a kill step aims at: by name (any target, civilians and bombs included), or the living
// enemy nearest to the player.
game::EnemyHealth* killTarget(eng::Engine& e, const std::string& which) {
    if (which != "nearest") {
        for (auto* h : e.findObjectsOfType<game::EnemyHealth>())
            if (h->gameObject().name == which && !h->isDead()) return h;
        return nullptr;
    }
    eng::GameObject* player = e.findWithTag("Player");
    eng::Vec3 from = player ? player->transform().position() : eng::Vec3{};
    game::EnemyHealth* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (auto* h : e.findObjectsOfType<game::EnemyHealth>()) {
        if (h->isDead() || !h->countsAsKill()) continue;
        float d = eng::distance(h->transform().position(), from);
        if (d < bestD) {
            bestD = d;
            best = h;
        }
    }
    return best;
}

// Where an aim step points: at the nearest living enemy or the living target of that name (its hit
// box of that part), else at the middle of a solid object of that name.
std::optional<eng::Vec3> aimPoint(eng::Engine& e, const std::string& which, bool head, eng::Vec3 from) {
    eng::GameObject* go = nullptr;
    if (game::EnemyHealth* h = killTarget(e, which)) go = &h->gameObject();
    // Otherwise something with that name a bullet can strike (a fuel barrel, a vehicle).
    if (!go && which != "nearest")
        for (eng::physics::Collider* c : e.findObjectsOfType<eng::physics::Collider>())
            if (c->gameObject().name == which && !c->isTrigger) {
                go = &c->gameObject();
                break;
            }
    if (!go) return std::nullopt;
    auto& world = eng::ballistics::BallisticsWorld::of(e);
    return world
        .directHit(*go, head ? eng::ballistics::BodyPart::Head : eng::ballistics::BodyPart::Body, from, 0)
        .hit.point;
}

// Turns the view onto a target by dragging a touch area as a player would, frame by frame, until the
// cross-hair is on it. False when the view cannot get there (the level's limits stop it).
bool aimAt(ScenarioRunner& runner, const std::string& which, bool head, eng::Vec3 offset) {
    auto& e = runner.engine();
    constexpr float kDegreesPerPixel = 12.f * eng::touchpad::kPixelsToAxis;
    for (int i = 0; i < 60; ++i) {
        eng::render::Camera* cam = eng::render::Camera::main();
        if (!cam) return false;
        const eng::Transform& t = cam->transform();
        const eng::Vec3 eye = t.position();
        std::optional<eng::Vec3> at = aimPoint(e, which, head, eye);
        if (!at) return false;
        const eng::Vec3 want = (*at + offset - eye).normalized(), have = t.forward();
        auto yaw = [](eng::Vec3 d) { return std::atan2(d.x, d.z) * eng::kRad2Deg; };
        auto pitch = [](eng::Vec3 d) { return std::asin(std::clamp(d.y, -1.f, 1.f)) * eng::kRad2Deg; };
        float dYaw = yaw(want) - yaw(have);
        dYaw -= 360.f * std::round(dYaw / 360.f);
        const float dPitch = pitch(want) - pitch(have);
        // Within the finest turn a drag can make (the touch axes count in thousandths).
        if (std::fabs(dYaw) < 0.03f && std::fabs(dPitch) < 0.03f) return true;
        const float perPixel = kDegreesPerPixel * std::max(1e-3f, eng::touchpad::sensitivity());
        if (!eng::touchpad::drag("Touchpad3", dYaw / perPixel, dPitch / perPixel)) return false;
        runner.frame();
    }
    return false;
}

void addPlaySteps(ScenarioRunner& r) {
    r.addStep("aim", [](StepContext& c) {
        const auto offset =
            c.arg.is_object() ? c.arg.value("offset", std::vector<float>{0, 0, 0}) : std::vector<float>{};
        if (!c.arg.is_object() || offset.size() != 3)
            return c.fail(
                "aim takes {\"at\": \"nearest\" or a name, \"headshot\": true or false, \"offset\": [x, y, "
                "z]}");
        const std::string which = c.arg.value("at", std::string("nearest"));
        if (!aimAt(c.runner, which, c.arg.value("headshot", false), {offset[0], offset[1], offset[2]}))
            return c.fail("the view cannot turn onto " + which);
    });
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
    r.addStep("kill", [](StepContext& c) {
        if (!c.arg.is_object())
            return c.fail("kill takes {\"enemy\": \"nearest\" or a name, \"headshot\": true or false}");
        std::string which = c.arg.value("enemy", std::string("nearest"));
        bool head = c.arg.value("headshot", false);
        auto& e = c.runner.engine();
        game::EnemyHealth* target = killTarget(e, which);
        if (!target)
            return c.fail(which == "nearest" ? "no living enemy" : "no living target named " + which);
        eng::GameObject* player = e.findWithTag("Player");
        eng::Vec3 from = player ? player->transform().position() + eng::Vec3{0, 1.6f, 0} : eng::Vec3{};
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
