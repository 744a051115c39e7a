#include "enemies/EnemyRigs.h"

#include "enemies/ExplosiveBarrel.h"
#include "enemies/enemyMovement.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Meshes.h"

namespace game::enemies {

using namespace eng;

GameObject& addExplosiveBarrel(Engine& e, Vec3 position, Transform* parent) {
    auto batch = e.batch();
    auto& barrel = e.createObject("Barrel", parent);
    barrel.transform().setPosition(position + Vec3{0, 0.6f, 0});
    render::addMesh(barrel, render::meshes::cylinder(0.4f, 1.2f), render::Color{0.7f, 0.12f, 0.08f});
    barrel.AddComponent<physics::BoxCollider>([](physics::BoxCollider& c) { c.size = {0.8f, 1.2f, 0.8f}; });
    barrel.AddComponent<physics::Rigidbody>([](physics::Rigidbody& r) { r.mass = 20; });
    barrel.AddComponent<ExplosiveBarrel>();
    return barrel;
}

GameObject& addNavChaser(Engine& e, Vec3 position, GameObject& target, const ChaserLook& look) {
    auto batch = e.batch();
    render::PersonLook person;
    person.name = "Chaser";
    person.armed = true;
    GameObject& go = render::buildPerson(e, person);
    go.transform().setPosition(position);
    go.AddComponent<nav::NavMeshAgent>([&](nav::NavMeshAgent& a) {
        a.speed = look.speed;
        a.stoppingDistance = look.stoppingDistance;
    });
    go.AddComponent<enemyMovement>([&](enemyMovement& m) { m.target = &target; });
    return go;
}

}  // namespace game::enemies
