/*
 * Builds navigation meshes from small hand-made scenes and checks path searches, the agents that
 * walk them, and the ways a mesh is cached, loaded and dropped. Queries and agents use the one
 * active mesh, so a test has to load or activate a mesh before asking for paths. The agent tests
 * share a floor with a wall and a block, loaded anew by their fixture. The cache and background
 * tests create their own engine and folder and tell a rebuild from a reload by a build counter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/EngineFixture.h"

using namespace eng;
using namespace eng::nav;

namespace {

// A 20 × 20 floor at y 0 with a wall along x = 0 from z -10 to z 6 (2 high, 1 thick): the way from
// the left half to the right half goes round the wall's end, through the gap z 6 to 10. A 4 × 4
// block 3 high stands on the floor at (7, -7); its top cannot be reached.
NavGeometry floorWithWall() {
    NavGeometry g;
    g.addQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
    // A box is given by its centre and full size: z -2 ± 8 runs from -10 to 6, and x 0 ± 0.5 is
    // the wall's thickness. It is marked not walkable, so its top yields no mesh.
    g.addBox({0, 1, -2}, {1, 2, 16}, kNotWalkable);
    // This box is walkable, so its top at y 3 does become mesh, an island with no way up. The
    // partial-path test relies on that.
    g.addBox({7, 1.5f, -7}, {4, 3, 4});
    return g;
}

// Mesh points lie up to one cell height (0.1) above the surface they stand for.
constexpr float kHeightSlack = 0.15f;

// The margin widens the wall sideways but shortens it at its open end. With 0.3 the forbidden zone
// is |x| < 0.8 and z < 5.7, so an agent cutting close round the corner is not taken for one inside
// the wall.
bool insideWall(Vec3 p, float margin) {
    return std::fabs(p.x) < 0.5f + margin && p.z < 6.f - margin;
}

class NavTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(NavMesh::Load("test-floor-wall", floorWithWall())); }
    NavMeshAgent& agentAt(Vec3 p) {
        // The batch lives until the function returns, so creating the object, placing it and
        // adding its agent all fall within it.
        auto b = e.batch();
        auto& go = e.createObject("agent");
        go.transform().setPosition(p);
        return go.AddComponent<NavMeshAgent>();
    }
};

TEST_F(NavTest, AgentWalksAroundTheWallAndStopsWithinStoppingDistance) {
    auto& a = agentAt({-5, 0, 0});
    a.stoppingDistance = 0.5f;
    a.speed = 4;
    const Vec3 goal{5, 0, 0};
    ASSERT_TRUE(a.SetDestination(goal));
    EXPECT_TRUE(a.hasPath());
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete);
    // The straight line through the wall would be 10 long. Going by the wall's end at (0, 6) takes
    // sqrt(25 + 36) = 7.8 twice, about 15.6, and keeping clear of the wall makes it longer still.
    EXPECT_GT(a.remainingDistance(), 2 * std::sqrt(25.f + 36.f)) << "round the wall's end, not through it";
    // Start and goal make two corners, so a third means the path bends at least once.
    EXPECT_GE(a.corners().size(), 3u);

    float maxSpeed = 0;
    int frames = 0;
    // The limit of 20 simulated seconds keeps an agent that never arrives from looping for ever;
    // the checks after the loop then fail.
    for (; frames < 60 * 20; ++frames) {
        frame();
        Vec3 p = a.transform().position();
        ASSERT_FALSE(insideWall(p, 0.3f)) << "at " << p.x << ", " << p.z << " after " << frames << " frames";
        maxSpeed = std::max(maxSpeed, a.velocity().magnitude());
        // Being near enough is not sufficient: the agent must also have come to a full stop, or
        // the position compared later could still change.
        if (a.remainingDistance() <= a.stoppingDistance + 1e-3f && a.velocity().magnitude() == 0) break;
    }
    Vec3 end = a.transform().position();
    EXPECT_LE(distance(end, goal), a.stoppingDistance + 0.05f);
    EXPECT_GE(distance(end, goal), a.stoppingDistance - 0.05f) << "stops at the distance, not on the goal";
    EXPECT_LE(maxSpeed, a.speed + 1e-3f);
    // At 4 units per second, 240 frames cover 16 units, so arriving sooner would mean a shortcut
    // or too high a speed.
    EXPECT_GT(frames, 60 * 4) << "about 17 units at 4 units per second";
    frame(30);
    EXPECT_EQ(a.transform().position(), end) << "stays stopped";
}

TEST_F(NavTest, AgentFacesItsWayAndIsStoppedHoldsIt) {
    auto& a = agentAt({-5, 0, 8});
    a.angularSpeed = 10000;  // turns at once
    // At z 8 the line passes beyond the wall's end at z 6, so the way is straight along +x and the
    // expected heading is 90 degrees.
    ASSERT_TRUE(a.SetDestination({5, 0, 8}));
    frame(10);
    EXPECT_NEAR(a.transform().eulerAngles().y, 90, 1) << "walking toward +x";
    a.isStopped = true;
    Vec3 held = a.transform().position();
    frame(10);
    EXPECT_EQ(a.transform().position(), held);
    EXPECT_EQ(a.velocity(), (Vec3{}));
    // Stopping keeps the path, which is why clearing the flag below is enough to walk on without a
    // new SetDestination.
    EXPECT_TRUE(a.hasPath());
    a.isStopped = false;
    frame(10);
    EXPECT_GT(a.transform().position().x, held.x);
}

TEST_F(NavTest, UnreachablePointGivesAPartialPathThatEndsNearIt) {
    const Vec3 onBlock{7, 3, -7};
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(onBlock, hit, 1)) << "the block's top is mesh, only cut off";
    EXPECT_NEAR(hit.position.y, 3, kHeightSlack);

    NavMeshPath path;
    // A partial path still counts as success in the return value; the status alone tells it from a
    // complete one.
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 0}, onBlock, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    Vec3 last = path.corners.back();
    EXPECT_NEAR(last.y, 0, kHeightSlack) << "ends on the floor";
    // The nearest reachable floor: the block's side (2 from its centre) plus the agent radius.
    EXPECT_LT(distance(Vec3{last.x, 0, last.z}, Vec3{7, 0, -7}), 2.5f + 0.3f) << "beside the block";

    auto& a = agentAt({5, 0, 0});
    ASSERT_TRUE(a.SetDestination(onBlock));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathPartial);
    frame(60 * 6);
    EXPECT_NEAR(a.transform().position().y, 0, kHeightSlack);
    // The agent has to end at the last corner of the path calculated above, so agent and direct
    // query agree on the nearest reachable point.
    EXPECT_NEAR(distance(a.transform().position(), last), 0, 0.1);
}

TEST_F(NavTest, PointsOffTheMesh) {
    NavMeshHit hit;
    // The last argument is the search distance. The floor ends at 10 on both axes, so the nearest
    // mesh is over 40 away, far beyond 5.
    EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 40}, hit, 5));
    EXPECT_FALSE(hit.hit);
    ASSERT_TRUE(NavMesh::SamplePosition({12, 0, 0}, hit, 5));
    EXPECT_NEAR(hit.position.x, 9.5f, 0.3f) << "the floor's edge less the agent radius";
    EXPECT_NEAR(hit.distance, distance(hit.position, Vec3{12, 0, 0}), 1e-5);

    NavMeshPath path;
    // An end point with no mesh near it is a failure with no corners at all, unlike the block's
    // top, which is on the mesh but cut off.
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {40, 0, 40}, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());

    Log::setConsole(false);
    auto& a = agentAt({-5, 0, 0});
    EXPECT_FALSE(a.SetDestination({40, 0, 40}));
    EXPECT_FALSE(a.hasPath());
    auto& lost = agentAt({40, 0, 40});
    // An agent created away from the mesh stays unplaced, and it then refuses even a destination
    // that is itself on the mesh.
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_FALSE(lost.SetDestination({5, 0, 0}));
    Log::setConsole(true);
}

TEST_F(NavTest, ReplansOnlyWhenTheDestinationMovesMoreThanTheThreshold) {
    auto& a = agentAt({-5, 0, 8});
    a.repathThreshold = 0.5f;
    ASSERT_TRUE(a.SetDestination({5, 0, 8}));
    EXPECT_EQ(a.pathSearches(), 1);
    struct Case {
        Vec3 to;
        int searches;
    };
    // Distances are from the destination of the last plan.
    const Case cases[] = {
        {{5.3f, 0, 8}, 1},  // 0.3 away
        {{5, 0, 8.4f}, 1},  // 0.4 away
        {{5.6f, 0, 8}, 2},  // 0.6 away: new plan from here on
        {{5.2f, 0, 8}, 2},  // 0.4 from the new plan
        {{3, 0, 8}, 3},
    };
    // The counts add up over the cases, and a case that does not replan leaves the reference point
    // alone. The fourth is measured from 5.6, where the third planned; the last is 2.6 from there
    // and so plans again.
    for (const Case& c : cases) {
        ASSERT_TRUE(a.SetDestination(c.to));
        EXPECT_EQ(a.pathSearches(), c.searches) << c.to.x << ", " << c.to.z;
    }
    // A kept path still ends at the newest destination when it lies on the path's last polygon.
    ASSERT_TRUE(a.SetDestination({3.3f, 0, 8}));
    // 3.3 is 0.3 from the last plan at 3, under the threshold, so no new search is made.
    EXPECT_EQ(a.pathSearches(), 3);
    frame(60 * 5);
    Vec3 p = a.transform().position();
    // The walk must end at 3.3 and not at 3, where the path was planned to, so the kept path's end
    // has been moved.
    EXPECT_NEAR(p.x, 3.3f, 0.01);
    EXPECT_NEAR(p.z, 8, 0.01);
}

TEST_F(NavTest, WarpMovesWithoutWalkingAndDropsThePath) {
    auto& a = agentAt({-5, 0, 0});
    ASSERT_TRUE(a.SetDestination({5, 0, 0}));
    ASSERT_TRUE(a.Warp({-5, 0, 9}));
    EXPECT_FALSE(a.hasPath());
    EXPECT_NEAR(a.transform().position().z, 9, 0.01);
    // The frames show that the old path is really gone: an agent still following it would move
    // away from z 9.
    frame(10);
    EXPECT_NEAR(a.transform().position().z, 9, 0.01);
    EXPECT_FALSE(a.Warp({40, 0, 40}));
}

TEST_F(NavTest, TeleportedObjectIsReplacedOnTheMeshAndReplans) {
    auto& a = agentAt({-5, 0, 0});
    ASSERT_TRUE(a.SetDestination({5, 0, 0}));
    // Setting the transform bypasses the agent, which has to notice in the next frame that its
    // object is no longer where it left it.
    a.transform().setPosition({5, 0, 8});  // moved by someone else, to the far side
    frame();
    EXPECT_EQ(a.pathSearches(), 2);
    // From the new place the goal is 8 straight ahead. The old path round the wall was over 15
    // long, so a value under 9 shows the new plan is in use.
    EXPECT_LT(a.remainingDistance(), 9.f);
}

TEST(NavCache, BuildsOncePerLevelAndGeometryAndReloadsFromDisk) {
    Engine e;
    e.makeCurrent();
    // The memory cache outlives single tests, so it is emptied to make the first request below a
    // real build.
    NavMesh::clearMemoryCache();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("navcache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const NavGeometry g = floorWithWall();

    // The counter runs on through the whole process, so the checks compare with this starting
    // value and not with fixed numbers.
    int builds = NavMesh::buildsDone();
    auto first = NavMesh::get("level-a", g, {}, dir);
    ASSERT_TRUE(first);
    EXPECT_EQ(NavMesh::buildsDone(), builds + 1);
    EXPECT_EQ(NavMesh::get("level-a", g, {}, dir), first) << "memory cache";
    EXPECT_TRUE(std::filesystem::exists(dir / "level-a.navmesh"));

    NavMesh::clearMemoryCache();
    auto loaded = NavMesh::get("level-a", g, {}, dir);
    ASSERT_TRUE(loaded);
    // The first mesh is still held here, so a different pointer proves that this is a second
    // object read from the file.
    EXPECT_NE(loaded, first);
    EXPECT_EQ(NavMesh::buildsDone(), builds + 1) << "from the file, not built";
    EXPECT_EQ(loaded->polyCount(), first->polyCount());
    EXPECT_EQ(loaded->tileCount(), first->tileCount());

    // The loaded mesh answers as the built one did.
    NavMeshPath a, b;
    // Path queries take no mesh argument and use the active one, so each mesh is made active
    // before it is asked the same question.
    NavMesh::setActive(first);
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, kAllAreas, a));
    NavMesh::setActive(loaded);
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, kAllAreas, b));
    EXPECT_EQ(a.corners, b.corners);

    // Other geometry under the same key, or other settings, rebuild.
    NavGeometry moved = g;
    // A small box is enough to change the geometry while the key stays the same, so the key alone
    // must not decide whether a cached mesh fits.
    moved.addBox({-5, 0.5f, 5}, {1, 1, 1}, kNotWalkable);
    auto rebuilt = NavMesh::get("level-a", moved, {}, dir);
    EXPECT_EQ(NavMesh::buildsDone(), builds + 2);
    NavBuildSettings wide;
    wide.agentRadius = 1;
    NavMesh::get("level-a", moved, wide, dir);
    EXPECT_EQ(NavMesh::buildsDone(), builds + 3);

    // A damaged file is rebuilt, not trusted.
    NavMesh::clearMemoryCache();
    {
        // Opening for both reading and writing keeps the file's contents, so one byte changes and
        // the length stays the same. The stream closes at the end of this block, before the file
        // is read again.
        std::fstream f(dir / "level-a.navmesh", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4);
        f.put('\x7f');
    }
    ASSERT_TRUE(NavMesh::get("level-a", moved, wide, dir));
    // The memory cache was emptied before the damage; otherwise the mesh would have come from
    // there and the file would not have been read.
    EXPECT_EQ(NavMesh::buildsDone(), builds + 4);
    std::filesystem::remove_all(dir);
}

TEST(NavScene, MeshGoesWithItsSceneAndNothingWalkableBuildsNothing) {
    Engine e;
    e.makeCurrent();
    e.sceneList().define("A", 0, [](Engine&) { NavMesh::Load("scene-a", floorWithWall()); });
    e.sceneList().define("B", 1, [](Engine&) {});
    e.loadSceneNow("A");
    EXPECT_TRUE(NavMesh::active());
    e.loadSceneNow("B");
    EXPECT_FALSE(NavMesh::active());
    NavMeshHit hit;
    // The point lies on scene A's floor, in the gap past the wall, so a mesh left over from A
    // would have been hit.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 8}, hit, 1));

    Log::setConsole(false);
    NavGeometry wallOnly;
    wallOnly.addBox({0, 1, 0}, {1, 2, 1}, kNotWalkable);
    EXPECT_FALSE(NavMesh::Load("walls", wallOnly));
    EXPECT_FALSE(NavMesh::Load("empty", NavGeometry{}));
    Log::setConsole(true);
}

// A level's mesh built in the background: the scene goes on without it, agents stand where they
// are, and the first destination waits for it; the mesh is the one a load would have built, kept
// in the cache folder for the next run.
TEST(NavBackground, TheSceneGoesOnAndTheFirstDestinationWaitsForTheMesh) {
    Engine e;
    e.makeCurrent();
    NavMesh::clearMemoryCache();
    auto dir = std::filesystem::temp_directory_path() / ("navbackground-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const int builds = NavMesh::buildsDone();

    e.sceneList().define("Level", 0, [&](Engine& en) {
        NavMesh::LoadInBackground("bg-level", floorWithWall(), {}, dir);
        auto& go = en.createObject("agent");
        go.transform().setPosition({-5, 0.05f, 0});
        go.AddComponent<NavMeshAgent>();
    });
    e.loadSceneNow("Level");
    auto* agent = e.findObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // Half a second of frames passes without a query, and the exact position check below shows
    // that the agent was neither moved nor set onto a mesh meanwhile.
    for (int i = 0; i < 30; ++i) e.step(1.f / 60);
    EXPECT_FALSE(agent->isOnNavMesh()) << "not placed before anything needs the mesh";
    EXPECT_EQ(agent->transform().position(), (Vec3{-5, 0.05f, 0})) << "standing where it was put";

    // This call needs the mesh, so it waits for the build, puts the agent on the mesh and plans,
    // all before it returns.
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(NavMesh::buildsDone(), builds + 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "bg-level.navmesh"));
    // Asking for the same key, geometry and folder must return the very mesh that is active, not
    // an equal copy.
    EXPECT_EQ(NavMesh::active(), NavMesh::get("bg-level", floorWithWall(), {}, dir)) << "one mesh, cached";

    // The next run reads it from the folder; the scene's unload drops one still on its way.
    NavMesh::clearMemoryCache();
    e.sceneList().define("Empty", 1, [](Engine&) {});
    e.loadSceneNow("Level");
    // The level is left at once, before any frame or query, so its mesh may still be on its way
    // and must not turn up in the next scene.
    e.loadSceneNow("Empty");
    EXPECT_FALSE(NavMesh::active());
    e.loadSceneNow("Level");
    // No frame is stepped between the load and this question, yet the mesh has to be there.
    EXPECT_TRUE(NavMesh::active());
    EXPECT_EQ(NavMesh::buildsDone(), builds + 1) << "read from the cache folder";
    std::filesystem::remove_all(dir);
}

TEST(NavBackground, NothingWalkableLeavesTheSceneWithoutAMesh) {
    Engine e;
    e.makeCurrent();
    Log::setConsole(false);
    NavGeometry wallOnly;
    wallOnly.addBox({0, 1, 0}, {1, 2, 1}, kNotWalkable);
    NavMesh::LoadInBackground("bg-walls", wallOnly);
    // Asking for the active mesh gives the final answer here too: the build has nothing to walk
    // on, so there is no mesh and the query below fails.
    EXPECT_FALSE(NavMesh::active());
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, kAllAreas, path));
    Log::setConsole(true);
}

TEST(NavAreas, AreaMaskKeepsPathsOffExcludedAreas) {
    Engine e;
    e.makeCurrent();
    // Two lanes from z -10 to 10: the left one (x < 0) is area 2, the right one area 1.
    NavGeometry g;
    // The last argument is the quad's area number. The lanes touch along x = 0, so an unrestricted
    // path could cross from one to the other.
    g.addQuad({-4, 0, -10}, {-4, 0, 10}, {0, 0, 10}, {0, 0, -10}, 2);
    g.addQuad({0, 0, -10}, {0, 0, 10}, {4, 0, 10}, {4, 0, -10}, 1);
    ASSERT_TRUE(NavMesh::Load("lanes", g));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, -9}, {-3, 0, 9}, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.length(), 18, 0.1);
    // Bit n of the mask admits area n, so 1 << 1 leaves area 1 alone. Both end points lie in area
    // 2, and the search fails although the right lane is open.
    EXPECT_FALSE(NavMesh::CalculatePath({-3, 0, -9}, {-3, 0, 9}, 1u << 1, path)) << "area 2 masked out";
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, -9}, {2, 0, 9}, 1u << 1, path));
    // With the same mask the right lane works, and every corner has to stay on its side of x = 0,
    // give or take 0.01 for rounding.
    for (const Vec3& c : path.corners) EXPECT_GT(c.x, -0.01f);
}

}  // namespace
