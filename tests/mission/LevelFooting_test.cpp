// Everyone in every level stands on something: the feet of each enemy and civilian, and each end
// of a walker's patrol, are on the ground, a roof, a platform, a container or a bridge, or in what
// they ride, as the level is built. People who fly (pilots of gliders and paragliders, a man on a
// zip line, drones and missiles) are left out.
#include <fmt/format.h>

#include "AllLevels.h"
#include "MissionFixture.h"
#include "content/LevelData.h"
#include "content/LevelScenery.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace missiontest {
namespace {

class LevelFooting : public MissionTest, public ::testing::WithParamInterface<LevelCase> {
  protected:
    // How far below `feet` the first solid surface is (not the person's own parts); -1 if none.
    float drop(Vec3 feet, const GameObject* self) {
        for (const auto& h : physics::Physics::RaycastAll(feet + Vec3{0, 0.6f, 0}, {0, -1, 0}, 5.f,
                                                          physics::kDefaultRaycastLayers,
                                                          physics::QueryTriggerInteraction::Ignore)) {
            const GameObject* go = h.gameObject.get();
            if (!go || (self && go->transform().isChildOf(self->transform()))) continue;
            return h.distance - 0.6f;
        }
        return -1;
    }
};

TEST_P(LevelFooting, EveryoneStandsOnSomething) {
    const auto [mode, level] = GetParam();
    const auto* layout = game::content::levelSpec(mode, level);
    ASSERT_NE(layout, nullptr);
    start(mode, level);
    press("skipbutton");
    okWhenShown();  // a mode-3 level is loaded by now
    auto flies = [&](const std::string& ride) {
        const auto* p = game::content::findProp(*layout, ride);
        return p && game::content::isAircraft(p->type);
    };
    // A rider sits or stands in what it rides: its feet are on it or inside its body.
    auto aboard = [&](Vec3 feet, const std::string& ride) {
        const GameObject* v = ride.empty() ? nullptr : this->e.find(ride);
        if (!v) return false;
        for (auto* c : physics::Physics::OverlapSphere(feet + Vec3{0, 0.1f, 0}, 0.15f))
            if (c->gameObject().transform().isChildOf(v->transform())) return true;
        return false;
    };
    auto check = [&](const std::string& who, Vec3 feet, const GameObject* self,
                     const std::string& ride = {}) {
        if (aboard(feet, ride)) return;
        const float d = drop(feet, self);
        EXPECT_TRUE(d > -0.05f && d < 0.15f)
            << fmt::format("{} at ({:.1f}, {:.1f}, {:.1f}) is {:.2f} m above what is under it", who, feet.x,
                           feet.y, feet.z, d);
    };
    for (const auto& e : layout->enemies) {
        // A walk that climbs or hangs (a zip line, a paraglider) is no walk on anything.
        bool climbs = false;
        for (Vec3 p : e.path) climbs |= !e.running && std::fabs(p.y - e.pos.y) > 0.01f;
        if (!e.form.empty() || climbs || flies(e.ride)) continue;
        const GameObject* self = this->e.find(e.name);
        check(e.name, game::content::startPosition(*layout, e.pos, e.ride), self, e.ride);
        // A patrol stays on what its walker stands on.
        if (!e.running)
            for (Vec3 p : e.path) check(e.name + "'s patrol", p, self);
    }
    int n = 0;
    for (const auto& c : layout->civilians) {
        ++n;
        if (flies(c.ride)) continue;
        check(fmt::format("civilian {}", n), game::content::startPosition(*layout, c.pos, c.ride), nullptr,
              c.ride);
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelFooting, ::testing::ValuesIn(allLevels()), levelCaseName);

}  // namespace
}  // namespace missiontest
