// The light of the gameplay scenes as the game builds them: each mode's look follows the sky the
// mission controller chose, the sun lights what the player looks at, and the city's streets and
// lamps run clear of the level's buildings.
#include "content/SceneLighting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "mission/MissionFixture.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace {

using eng::render::Light;
using eng::render::RenderSettings;
using missiontest::MissionTest;

class SceneLighting : public MissionTest {
  protected:
    std::vector<Light*> lampLights() {
        std::vector<Light*> out;
        if (eng::GameObject* lamps = e.find("StreetLamps")) lamps->GetComponentsInChildren<Light>(out, true);
        return out;
    }
};

TEST_F(SceneLighting, EachModeIsLitAsItsSkyShows) {
    const struct {
        int mode, level;
        const char* sky;
        bool lamps;
    } table[] = {{1, 0, "SnowSky", false},
                 {2, 0, "DuskSky", true},
                 {2, 33, "CityNightSky", true},
                 {3, 3, "NewCityNightSky", true}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.sky);
        start(row.mode, row.level);
        frame();
        const auto& rs = RenderSettings::current();
        ASSERT_TRUE(rs.skybox);
        EXPECT_EQ(rs.skybox->name, row.sky);
        EXPECT_TRUE(rs.fog);
        EXPECT_EQ(rs.ambientMode, eng::render::AmbientMode::Gradient);
        const auto lamps = lampLights();
        EXPECT_EQ(!lamps.empty(), row.mode != 1) << "streets in the cities only";
        for (Light* l : lamps) ASSERT_EQ(l->enabled(), row.lamps);
        // The sun (or moon) shines the way the player looks, so the targets' fronts are lit.
        const Light* sun = nullptr;
        for (Light* l : e.findObjectsOfType<Light>())
            if (l->type == eng::render::LightType::Directional) sun = l;
        ASSERT_NE(sun, nullptr);
        const eng::Vec3 view = gc().player->transform().forward();
        const eng::Vec3 light = sun->transform().forward();
        EXPECT_GT(light.x * view.x + light.z * view.z, 0.f);
        EXPECT_LT(light.y, -0.15f) << "above the horizon";
    }
    // The night lights more windows than the dusk.
    start(2, 0);
    frame();
    const float dusk = RenderSettings::current().windowLights;
    start(2, 33);
    frame();
    EXPECT_GT(RenderSettings::current().windowLights, dusk);
}

TEST_F(SceneLighting, TheCityStreetLampsStandClearOfTheLevelsBuildings) {
    for (int level : {0, 7, 19}) {
        SCOPED_TRACE(level);
        start(2, level);
        const game::content::LevelSpec* spec = game::content::levelSpec(2, level);
        ASSERT_NE(spec, nullptr);
        const auto lamps = lampLights();
        ASSERT_GT(lamps.size(), 10u);
        for (Light* l : lamps) {
            const eng::Vec3 p = l->transform().position();
            for (const auto& prop : spec->props) {
                if (prop.type != "building") continue;
                // In the building's own frame: inside its footprint means standing in its walls.
                const eng::Vec3 local = eng::Quat::euler(0, -prop.yaw, 0) * (p - prop.pos);
                const bool inside =
                    std::fabs(local.x) < prop.size.x * 0.5f && std::fabs(local.z) < prop.size.z * 0.5f;
                EXPECT_FALSE(inside) << "a lamp at " << p.x << ", " << p.z;
            }
        }
    }
}

}  // namespace
