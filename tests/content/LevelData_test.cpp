// The level data of the three modes: a level for every index, each with at least its kill target of
// armed enemies standing where the view can turn to from the spawn point, and the resources the
// mode-3 missions load.
#include "content/LevelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/GameContent.h"
#include "mission/GameManagerBullet.h"
#include "platform/core/Engine.h"

namespace {

using game::content::levelsOf;

// The view's yaw range per level (degrees), as the aim controls clamp it.
struct Limits {
    float lo, hi;
};
const Limits kSnow[30] = {{-35, 35},  {-10, 70}, {-30, 70},  {-30, 50}, {-30, 20},  {-30, 50},
                          {-50, 50},  {-30, 50}, {-30, 50},  {-70, 80}, {-30, 50},  {0, 80},
                          {-35, 60},  {-45, 70}, {-20, 120}, {-70, 50}, {-50, 30},  {-70, 70},
                          {-60, 120}, {-50, 80}, {-120, 70}, {-50, 80}, {-35, 35},  {-250, 60},
                          {-40, 65},  {-70, 50}, {-50, 30},  {-70, 70}, {-50, 100}, {-70, 70}};
const Limits kCity[40] = {{-35, 25}, {-15, 50}, {-40, 40}, {-40, 20}, {-32, 30}, {-35, 20}, {-30, 20},
                          {-35, 25}, {-25, 35}, {-30, 25}, {-40, 40}, {-19, 27}, {-30, 20}, {-30, 20},
                          {-60, 10}, {-30, 25}, {-30, 25}, {-30, 25}, {-30, 25}, {-40, 30}, {-20, 25},
                          {-60, 10}, {-25, 25}, {-75, 25}, {-25, 25}, {-75, 25}, {-25, 25}, {-25, 25},
                          {-25, 25}, {-30, 30}, {-40, 25}, {-30, 25}, {-30, 25}, {-53, 45}, {-30, 32},
                          {-30, 25}, {-30, 20}, {-30, 20}, {-30, 20}, {-25, 20}};
const Limits kNewCity[20] = {{-35, 25}, {-35, 30}, {-20, 40}, {-35, 23}, {-32, 30}, {-35, 20}, {-30, 20},
                             {-35, 25}, {-25, 25}, {-30, 25}, {-30, 40}, {-19, 27}, {-30, 20}, {-10, 80},
                             {-80, 10}, {-20, 20}, {-30, 25}, {-30, 25}, {-30, 25}, {-20, 10}};

const Limits& limitsOf(int mode, int level) {
    return mode == 1 ? kSnow[level] : mode == 2 ? kCity[level] : kNewCity[level];
}

// The yaw from the spawn's heading to a point, in (-180, 180].
float bearing(const game::content::LevelSpec& l, eng::Vec3 p) {
    float a = std::atan2(p.x - l.spawn.x, p.z - l.spawn.z) * eng::kRad2Deg - l.spawnYaw;
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    return a;
}

bool inView(const Limits& lim, float b) {
    // Ranges wider than a half turn (mode 1 level 23) reach round the back.
    for (float k : {-360.f, 0.f, 360.f})
        if (b + k >= lim.lo && b + k <= lim.hi) return true;
    return false;
}

TEST(LevelData, EveryLevelOfEveryModeHoldsItsTargetWithinTheView) {
    const std::set<std::string> firing{"enemyWalkFiring", "enemyIdleFiring", "enemyIdleFiring2",
                                       "enemyIdleSitFiring", "enemyIdleFiring3"};
    for (int mode = 1; mode <= 3; ++mode) {
        const auto& m = levelsOf(mode);
        ASSERT_TRUE(m.error.empty()) << m.error;
        const int count = mode == 1 ? 30 : mode == 2 ? 40 : 20;
        ASSERT_EQ(static_cast<int>(m.levels.size()), count) << "mode " << mode;
        for (int i = 0; i < count; ++i) {
            const auto& l = m.levels[static_cast<size_t>(i)];
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " level " << i);
            EXPECT_EQ(l.index, i);
            const Limits& lim = limitsOf(mode, i);
            EXPECT_EQ(l.yawMin, lim.lo);
            EXPECT_EQ(l.yawMax, lim.hi);
            int armed = 0;
            for (const auto& e : l.enemies) {
                const eng::Vec3 at = game::content::startPosition(l, e.pos, e.ride);
                const float d = eng::distance(at, l.spawn);
                const bool fires = (mode != 1 || e.kind != "enemyIdleFiring3") && firing.count(e.kind);
                if (fires && e.gun.range > d && inView(lim, bearing(l, at))) ++armed;
                EXPECT_GT(d, 20.f);
                EXPECT_LT(d, 200.f);
                if (e.running) {
                    EXPECT_FALSE(e.path.empty());
                }
            }
            EXPECT_GE(armed, *game::killTarget(mode, i));
            if (mode == 3) {
                EXPECT_GT(l.timeLimit, 0.f);
            }
        }
    }
}

// Barrels stand beside an enemy (within a blast) and clear of anything whose death fails a city
// mission; chasers start in the view and have a goal at the foot of the tower; coins lie where the
// player stands; the scenery a level hides belongs to the shared environment.
TEST(LevelData, BarrelsChasersCoinsAndSceneryAreWhereTheyCanPlayTheirPart) {
    constexpr float kBlast = 5.f;  // the barrel's blast radius
    int barrels = 0, chasers = 0, coins = 0;
    for (int mode = 1; mode <= 3; ++mode)
        for (const auto& l : levelsOf(mode).levels) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " level " << l.index);
            auto flat = [](eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
            for (eng::Vec3 b : l.barrels) {
                ++barrels;
                // Beside an enemy where it stands, or where it walks or rides to.
                float nearest = 1e9f;
                for (const auto& e : l.enemies) {
                    std::vector<eng::Vec3> places = e.path;
                    places.push_back(game::content::startPosition(l, e.pos, e.ride));
                    if (const auto* ride = game::content::findProp(l, e.ride))
                        places.insert(places.end(), ride->route.points.begin(), ride->route.points.end());
                    for (eng::Vec3 p : places) nearest = std::min(nearest, flat(b, p));
                }
                EXPECT_LT(nearest, kBlast - 1.f);
                for (const auto& c : l.civilians) {
                    EXPECT_GT(flat(b, c.pos), kBlast);
                    for (eng::Vec3 p : c.path) EXPECT_GT(flat(b, p), kBlast);
                }
                for (eng::Vec3 bomb : l.bombs) EXPECT_GT(flat(b, bomb), kBlast);
            }
            if (!l.chasers.empty()) {
                EXPECT_LT(flat(l.chaseGoal.pos, l.spawn), 5.f) << "at the foot of the tower";
                EXPECT_GT(l.chaseGoal.size.x, 2.f);
            }
            for (const auto& c : l.chasers) {
                ++chasers;
                EXPECT_TRUE(inView(limitsOf(mode, l.index), bearing(l, c.pos)));
                EXPECT_GT(flat(c.pos, l.spawn), 40.f) << "far enough to be stopped in time";
                EXPECT_GT(c.speed, 0.f);
            }
            for (eng::Vec3 c : l.coins) {
                ++coins;
                EXPECT_LT(eng::distance(c, l.spawn + eng::Vec3{0, 1, 0}), 1.f) << "the player does not walk";
            }
            for (const auto& n : l.hideScenery) EXPECT_EQ(n, "Traffic_System");
            if (!l.hideScenery.empty()) {
                EXPECT_NE(mode, 1) << "the snow has no traffic";
            }
        }
    EXPECT_GT(barrels, 0);
    EXPECT_GT(chasers, 0);
    EXPECT_GT(coins, 0);
}

TEST(LevelData, ABrokenFileIsReportedAndHoldsNoLevels) {
    auto missing = game::content::readLevels("/nonexistent/levels.json");
    EXPECT_TRUE(missing.levels.empty());
    EXPECT_NE(missing.error.find("cannot read"), std::string::npos);
}

TEST(LevelData, TheModeThreeResourcesExistForEveryLevel) {
    eng::Engine e;
    e.makeCurrent();
    game::registerContent(e);
    for (int n = 1; n <= 20; ++n) {
        const auto* cut = e.resources().load("Cutscenes/level" + std::to_string(n) + "SoilderCutscene");
        const auto* lvl = e.resources().load("NewCityLevels/CityLevel_" + std::to_string(n) + "ready");
        ASSERT_TRUE(cut && lvl) << n;
        auto& c = e.instantiate(*cut);
        EXPECT_EQ(c.transform().childCount(), 3) << "walking, side-view and variant soldiers";
    }
}

}  // namespace
