#include "content/LevelHazards.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "content/LevelBuild.h"
#include "content/LevelScenery.h"
#include "enemies/EnemyRigs.h"
#include "enemies/ShotDamage.h"
#include "enemies/enemyMovement.h"
#include "mission/ChaseWhenPlaying.h"
#include "mission/EnemyHealth.h"
#include "mission/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/PlatformServices.h"

namespace game::content {

using eng::GameObject;
using eng::Vec3;

// The ground around the tower out to the chasers and a margin, with every prop standing on it as
// an obstacle (its footprint's bounding box when turned).
eng::nav::NavGeometry chaseGround(const LevelSpec& l) {
    float reach = 20;
    for (const auto& c : l.chasers) reach = std::max(reach, std::hypot(c.pos.x, c.pos.z) + 15);
    eng::nav::NavGeometry g;
    g.addQuad({-reach, 0, -reach}, {-reach, 0, reach}, {reach, 0, reach}, {reach, 0, -reach});
    for (const auto& p : l.props) {
        // What lies flat on the ground, moves or flies is no obstacle.
        if (!p.route.points.empty() || isAircraft(p.type) || p.type == "road" || p.type == "parking" ||
            p.type == "patch" || p.type == "zipline" || p.type == "chip")
            continue;
        const Vec3 size = p.size;
        const float c = std::fabs(std::cos(p.yaw * eng::kDeg2Rad)),
                    s = std::fabs(std::sin(p.yaw * eng::kDeg2Rad));
        const Vec3 box{c * size.x + s * size.z, size.y, s * size.x + c * size.z};
        if (std::fabs(p.pos.x) - box.x / 2 > reach || std::fabs(p.pos.z) - box.z / 2 > reach) continue;
        g.addBox(p.pos + Vec3{0, box.y / 2, 0}, box, eng::nav::kNotWalkable);
    }
    return g;
}

eng::nav::NavBuildSettings chaseGroundSettings() {
    eng::nav::NavBuildSettings s;
    s.agentRadius = 0.4f;
    s.cellSize = 0.3f;
    s.cellHeight = 0.2f;
    return s;
}

namespace {

// Where built meshes are kept between runs: the game's cache folder, when it runs with one.
std::filesystem::path navCacheFolder(eng::Engine& e) {
    const auto* s = e.findService<eng::PlatformServices>();
    return s && !s->cacheDir.empty() ? s->cacheDir / "navmesh" : std::filesystem::path();
}

void buildChaser(eng::Engine& e, GameObject& root, GameObject& goal, const ChaserSpec& c, int n) {
    GameObject& go = enemies::addNavChaser(e, c.pos, goal, {.speed = c.speed, .stoppingDistance = 0.5f});
    go.name = fmt::format("Chaser{}", n + 1);
    go.tag = "Enemy";
    go.transform().setParent(&root.transform());
    const Vec3 d = goal.transform().position() - c.pos;
    go.transform().setEulerAngles({0, std::atan2(d.x, d.z) * eng::kRad2Deg, 0});
    if (auto* rig = go.GetComponent<eng::anim::FigureAnimator>()) {
        auto& boxes = e.createObject("Hitboxes", &go.transform());
        enemies::addFigureHitboxes(boxes, *rig);
    }
    // Kinematic, so that the goal's trigger sees it arrive.
    go.AddComponent<eng::physics::Rigidbody>([](eng::physics::Rigidbody& rb) {
        rb.isKinematic = true;
        rb.useGravity = false;
    });
    go.AddComponent<EnemyHealth>([](EnemyHealth& h) { h.goalReason = FailReason::EnemyReachedTower; });
    go.AddComponent<ChaseWhenPlaying>();
}

}  // namespace

void buildHazards(eng::Engine& e, GameObject& root, int mode, const LevelSpec& params) {
    for (Vec3 b : params.barrels)
        enemies::addExplosiveBarrel(e, b, &root.transform()).AddComponent<ShotDamage>();
    if (params.chasers.empty()) return;
    // The ground's mesh is built in the background while the cutscene runs (or read from the
    // cache folder, keyed by the ground's content); the chasers wait for it when they set off.
    const std::string key = fmt::format("mode{}-level{}-ground", mode, params.index);
    eng::nav::NavMesh::LoadInBackground(key, chaseGround(params), chaseGroundSettings(), navCacheFolder(e));
    auto& goal = e.createObject("ChaseGoal", &root.transform());
    goal.tag = "gameover";
    goal.transform().setPosition(params.chaseGoal.pos + Vec3{0, params.chaseGoal.size.y / 2, 0});
    goal.AddComponent<eng::physics::BoxCollider>([&](eng::physics::BoxCollider& b) {
        b.size = params.chaseGoal.size;
        b.isTrigger = true;
    });
    // What the chasers run for: the ground under the trigger's centre.
    auto& target = e.createObject("ChaseTarget", &root.transform());
    target.transform().setPosition(params.chaseGoal.pos);
    int n = 0;
    for (const auto& c : params.chasers) buildChaser(e, root, target, c, n++);
}

}  // namespace game::content
