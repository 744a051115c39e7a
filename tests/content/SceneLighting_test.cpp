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
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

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

// Whether a point on the ground stands in one of the level's buildings (shrunk by `margin`).
bool inBuilding(const game::content::LevelSpec& layout, eng::Vec3 p, float margin) {
    for (const auto& prop : layout.props) {
        if (prop.type != "building") continue;
        // In the building's own frame: inside its footprint means standing in its walls.
        const eng::Vec3 local = eng::Quat::euler(0, -prop.yaw, 0) * (p - prop.pos);
        if (std::fabs(local.x) < prop.size.x * 0.5f - margin &&
            std::fabs(local.z) < prop.size.z * 0.5f - margin)
            return true;
    }
    return false;
}

TEST_F(SceneLighting, TheCityStreetsAndLampsFollowTheLevelsRoadsClearOfItsBuildings) {
    // Straight and turned towns, one with a side street, one with two roads side by side, and
    // levels without roads of their own (the grid where the buildings leave room).
    const struct {
        int mode, level;
    } table[] = {{2, 0}, {2, 1}, {2, 2}, {2, 7}, {2, 19}, {2, 33}, {3, 1}, {3, 10}, {3, 16}};
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " level " << row.level);
        start(row.mode, row.level);
        const game::content::LevelSpec* layout = game::content::levelSpec(row.mode, row.level);
        ASSERT_NE(layout, nullptr);
        float roadLength = 0;
        for (const auto& prop : layout->props)
            if (prop.type == "road") roadLength += prop.size.z;
        const auto lamps = lampLights();
        // A lamp at least every 40 m of the level's roads; some along the grid without them.
        ASSERT_GE(lamps.size(), roadLength > 0 ? size_t(roadLength / 40) : 4u);
        for (Light* l : lamps) {
            const eng::Vec3 p = l->transform().position();
            EXPECT_FALSE(inBuilding(*layout, p, 0)) << "a lamp at " << p.x << ", " << p.z;
        }
        // The road surfaces: points across every triangle lie outside the buildings' walls
        // (pavements may tuck under a facade; the carriageway may not).
        eng::GameObject* streets = e.find("Streets");
        ASSERT_NE(streets, nullptr);
        int sampled = 0;
        for (int c = 0; c < streets->transform().childCount(); ++c) {
            eng::GameObject& part = streets->transform().child(c)->gameObject();
            if (part.name != "AvenueRoad" && part.name != "StreetRoad") continue;
            const auto& m = *part.GetComponent<eng::render::MeshFilter>()->mesh;
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
                for (float a : {0.1f, 0.45f, 0.8f})
                    for (float b : {0.1f, 0.45f}) {
                        if (a + b > 0.95f) continue;
                        const eng::Vec3 local = m.positions[m.indices[t]] * (1 - a - b) +
                                                m.positions[m.indices[t + 1]] * a +
                                                m.positions[m.indices[t + 2]] * b;
                        const eng::Vec3 p = part.transform().transformPoint(local);
                        ++sampled;
                        EXPECT_FALSE(inBuilding(*layout, p, 0.5f))
                            << "a road through a building at " << p.x << ", " << p.z;
                    }
        }
        EXPECT_GT(sampled, 0) << "the streets have a road";
        if (roadLength > 0) {
            // Each of the level's roads is drawn: its middle is on a drawn road.
            for (const auto& prop : layout->props) {
                if (prop.type != "road") continue;
                bool drawn = false;
                for (int c = 0; c < streets->transform().childCount() && !drawn; ++c) {
                    eng::GameObject& part = streets->transform().child(c)->gameObject();
                    if (part.name != "AvenueRoad" && part.name != "StreetRoad" && part.name != "Junction" &&
                        part.name != "Crossing")
                        continue;
                    const auto& m = *part.GetComponent<eng::render::MeshFilter>()->mesh;
                    const eng::Vec3 q = part.transform().inverseTransformPoint(prop.pos);
                    for (size_t t = 0; t + 2 < m.indices.size() && !drawn; t += 3) {
                        // Point in the triangle, on the ground plane.
                        const eng::Vec3 A = m.positions[m.indices[t]], B = m.positions[m.indices[t + 1]],
                                        C = m.positions[m.indices[t + 2]];
                        auto side = [](eng::Vec3 p, eng::Vec3 a, eng::Vec3 b) {
                            return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
                        };
                        const float d1 = side(q, A, B), d2 = side(q, B, C), d3 = side(q, C, A);
                        drawn = !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
                    }
                }
                EXPECT_TRUE(drawn) << "the road at " << prop.pos.x << ", " << prop.pos.z;
            }
        }
    }
}

}  // namespace
