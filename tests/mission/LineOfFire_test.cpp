// Every enemy of every level can be shot from the vantage point: for a fair stretch of time its
// head or its body is in the view's reach (within the level's yaw range and the pitch clamp, near
// enough for the scope) and a ray through the physics world from the player's eye reaches its own
// hit box before anything else (scenery, vehicles, civilians, other enemies). Moving enemies are
// followed as they move: walkers along their paths, riders on their vehicles, chasers on their way
// to the tower, and runners once the run has started. One that stops walking must be open where it
// stands.
#include <fmt/format.h>

#include <cmath>
#include <map>

#include "AllLevels.h"
#include "MissionFixture.h"
#include "content/LevelData.h"
#include "enemies/pathobject.h"
#include "platform/physics/Physics.h"
#include "player/AimLimits.h"

namespace missiontest {
namespace {

constexpr float kSample = 0.25f;      // seconds of game time between looks
constexpr float kWatch = 45.f;        // how long each phase is watched
constexpr float kFairWindow = 3.f;    // the shortest stretch in the open that counts
constexpr float kRunWindow = 2.f;     // for a runner, while it runs
constexpr float kScopeReach = 250.f;  // beyond this a target is too small even at the last zoom step

// How long a target has been in the open without a break, and the longest such stretch.
struct Watch {
    float run = 0, best = 0;
    int looks = 0, open = 0;
    std::map<std::string, int> blockers;  // what stood in the way, and how often
    Vec3 lastSeen{};
    float still = 0;    // how long it has stood where it is now
    int openStill = 0;  // looks in the open since it stopped there
};

class LineOfFire : public MissionTest, public ::testing::WithParamInterface<LevelCase> {
  protected:
    // Whether the ray from the eye to `point` reaches `target` first; what was hit instead if not.
    bool clear(Vec3 eye, Vec3 point, const GameObject& target, std::string& blocker) {
        const Vec3 d = point - eye;
        const float dist = d.magnitude();
        const auto hits =
            physics::Physics::RaycastAll(eye, d / dist, dist + 0.5f, physics::kDefaultRaycastLayers,
                                         physics::QueryTriggerInteraction::Ignore);
        for (const auto& h : hits) {
            const GameObject* go = h.gameObject.get();
            if (!go) continue;
            if (go->transform().isChildOf(target.transform())) return true;
            blocker = go->name;
            if (const Transform* p = go->transform().parent()) blocker = p->gameObject().name + "/" + blocker;
            blocker += fmt::format(" ({:.0f} m out)", h.distance);
            return false;
        }
        blocker = "nothing (no hit box on the line)";
        return false;
    }

    // One look at a target: in reach of the aim and unobstructed at its head or its body.
    bool open(const game::EnemyHealth& t, std::string& why) {
        const GameObject& target = t.gameObject();
        const Vec3 eye = gc().playercam->transform().position();
        const Transform& player = gc().player->transform();
        const auto limits = game::player::yawLimits(GetParam().mode, GetParam().level);
        bool any = false;
        for (const char* part : {"Hitboxes/HeadHit", "Hitboxes/BodyHit"}) {
            const Transform* box = target.transform().find(part);
            if (!box) continue;
            const Vec3 p = box->position();
            const Vec3 local = player.inverseTransformDirection(p - eye);
            const float yaw = std::atan2(local.x, local.z) * kRad2Deg;
            const float pitch = std::atan2(local.y, std::hypot(local.x, local.z)) * kRad2Deg;
            bool inYaw = false;
            for (float k : {-360.f, 0.f, 360.f})
                inYaw |= limits && yaw + k >= limits->minimumX && yaw + k <= limits->maximumX;
            if (!inYaw) {
                why = fmt::format("outside the yaw range (at {:.0f})", yaw);
                continue;
            }
            if (pitch < -50 || pitch > 30) {
                why = fmt::format("outside the pitch range (at {:.0f})", pitch);
                continue;
            }
            if ((p - eye).magnitude() > kScopeReach) {
                why = "too far";
                continue;
            }
            if (clear(eye, p, target, why)) any = true;
        }
        return any;
    }

    // Watches the targets for `seconds` of game time or until the mission has an outcome (or the
    // stop condition holds), adding to each target's record.
    using Targets = std::vector<std::pair<std::string, Ref<game::EnemyHealth>>>;
    void watch(std::map<std::string, Watch>& seen, const Targets& targets, float seconds,
               const std::function<bool(game::EnemyHealth&)>& counts) {
        double next = e.time().time;
        const double until = e.time().time + seconds;
        // Game time, but never more than twice as long in frames: a held game (time scale 0) ends the
        // watch instead of hanging it.
        const double cap = e.time().unscaledTime + 2 * seconds;
        while (e.time().time < until && e.time().unscaledTime < cap &&
               gc().outcome() == game::GameController::Outcome::None) {
            if (e.time().time >= next) {
                next += kSample;
                for (const auto& [name, ref] : targets) {
                    game::EnemyHealth* t = ref.get();
                    if (!t || t->isDead() || !counts(*t)) continue;
                    Watch& w = seen[name];
                    std::string why;
                    const Vec3 at = t->transform().position();
                    const bool stayed = w.looks > 0 && (at - w.lastSeen).magnitude() < 0.05f;
                    w.still = stayed ? w.still + kSample : 0;
                    if (!stayed) w.openStill = 0;
                    ++w.looks;
                    if (open(*t, why)) {
                        ++w.openStill;
                        ++w.open;
                        w.run += kSample;
                        w.best = std::max(w.best, w.run);
                    } else {
                        w.run = 0;
                        ++w.blockers[why];
                    }
                    w.lastSeen = at;
                }
            }
            frame();
        }
    }

    static std::string report(const std::string& name, const Watch& w) {
        std::string most;
        int n = 0;
        for (const auto& [why, k] : w.blockers)
            if (k > n) {
                n = k;
                most = why;
            }
        return fmt::format(
            "{} (near {:.0f}, {:.0f}, {:.0f}) was in the open for at most {:.2f} s ({} of {} looks); "
            "mostly: {}",
            name, w.lastSeen.x, w.lastSeen.y, w.lastSeen.z, w.best, w.open, w.looks, most);
    }
};

TEST_P(LineOfFire, EveryEnemyCanBeShotFromTheVantagePointForAFairWhile) {
    const auto [mode, level] = GetParam();
    start(mode, level);
    press("skipbutton");
    okWhenShown();
    ASSERT_TRUE(gc().playing());

    // Held by name and handle: a failed mission clears its enemies away.
    Targets targets;
    for (auto* t : livingEnemies()) targets.emplace_back(t->gameObject().name, t);
    ASSERT_FALSE(targets.empty());
    auto isRunner = [](game::EnemyHealth& t) {
        auto* p = t.gameObject().GetComponent<game::pathobject>();
        return p && p->isRunningEnemy;
    };
    std::map<std::string, Watch> seen;
    watch(seen, targets, kWatch, [](game::EnemyHealth&) { return true; });
    for (const auto& [name, ref] : targets) {
        EXPECT_GE(seen[name].best, kFairWindow) << report(name, seen[name]);
        // One that has walked to where it stops (to fire, in its firing pose) must be open there at
        // times (scenery passing by may cover it for a while), or it shoots from where no shot reaches.
        const Watch& w = seen[name];
        if (game::EnemyHealth* t = ref.get(); t && !t->isDead() && w.still >= kFairWindow) {
            EXPECT_GT(w.openStill, 0) << "standing still for " << w.still << " s: " << report(name, w);
        }
    }

    // Runners wait for the first kill, then make for their escape points: each must be open to a
    // shot for a while on the way.
    if (gc().outcome() != game::GameController::Outcome::None) return;
    Targets runners;
    game::EnemyHealth* first = nullptr;
    for (const auto& [name, ref] : targets) {
        if (game::EnemyHealth* t = ref.get(); t && isRunner(*t))
            runners.emplace_back(name, ref);
        else if (t && !first)
            first = t;
    }
    if (runners.empty() || !first) return;
    shoot(*first, false);
    std::map<std::string, Watch> running;
    watch(running, runners, kWatch, [](game::EnemyHealth& t) {
        auto* p = t.gameObject().GetComponent<game::pathobject>();
        return p && p->enabled();
    });
    for (const auto& [name, ref] : runners)
        EXPECT_GE(running[name].best, kRunWindow) << "running: " << report(name, running[name]);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LineOfFire, ::testing::ValuesIn(allLevels()), levelCaseName);

}  // namespace
}  // namespace missiontest
