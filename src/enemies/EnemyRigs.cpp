/*
 * Assembles barrels and soldiers from engine components at run time. For a soldier, animateFigure
 * puts a FigureAnimator on the root and lists the objects its joints carry. addFigureHitboxes
 * appends its colliders to that same list, so it needs the animator that animateFigure returns.
 * addNavChaser builds a person, animates it and gives it an agent and a target.
 */
#include "enemies/EnemyRigs.h"

#include "enemies/ExplosiveBarrel.h"
#include "enemies/enemyMovement.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Meshes.h"

namespace game::enemies {

using namespace eng;

GameObject& addExplosiveBarrel(Engine& e, Vec3 position, Transform* parent) {
    auto batch = e.batch();
    auto& barrel = e.createObject("Barrel", parent);
    // Raised by half of the 1.2 height: with the base at y = 0 the centre sits at 0.6 and the ends
    // at 0 and 1.2.
    barrel.transform().setPosition(position + Vec3{0, 0.6f, 0});
    render::addMesh(barrel, render::meshes::cylinder(0.4f, 1.2f), render::Color{0.7f, 0.12f, 0.08f});
    // The box just encloses the cylinder, 0.8 across being twice the 0.4 radius.
    barrel.AddComponent<physics::BoxCollider>([](physics::BoxCollider& c) { c.size = {0.8f, 1.2f, 0.8f}; });
    barrel.AddComponent<physics::Rigidbody>([](physics::Rigidbody& r) { r.mass = 20; });
    barrel.AddComponent<ExplosiveBarrel>();
    return barrel;
}

anim::FigureAnimator& animateFigure(GameObject& root, GameObject& figure, const FigureParts& parts) {
    using anim::Joint;
    // The muzzle of the figure's rifle, on the weapon joint.
    constexpr Vec3 kMuzzle{0, 0.04f, 0.9f};
    return root.AddComponent<anim::FigureAnimator>([&](anim::FigureAnimator& f) {
        f.figure = &figure;
        f.body = parts.body;
        f.legs = parts.legs;
        f.weapon = parts.weapon;
        f.muzzleFlash = parts.muzzle;
        f.height = parts.height;
        // Weapon and muzzle flash are both optional; a null one gets no attachment.
        if (parts.weapon) f.attachments.push_back({parts.weapon, Joint::Weapon, {0, 0.02f, 0.42f}});
        if (parts.muzzle) f.attachments.push_back({parts.muzzle, Joint::Weapon, kMuzzle});
    });
}

void addFigureHitboxes(GameObject& holder, anim::FigureAnimator& rig) {
    using anim::Joint;
    namespace fig = anim::figure;
    // The sizes below are for a figure 1.8 tall. At a height of 0.9, s is 0.5 and the head's 0.135
    // radius becomes 0.0675, so the rig's height must be set before this call.
    const float s = rig.height / 1.8f;
    // Makes one child of the holder with a collider, a Hitbox and an attachment to joint j. The
    // height picks the shape: above zero gives a capsule, zero gives a sphere, as for the head.
    auto box = [&](const char* name, Joint j, Vec3 offset, float radius, float height,
                   ballistics::BodyPart part) -> GameObject& {
        auto& go = holder.engine().createObject(name, &holder.transform());
        if (height > 0)
            go.AddComponent<physics::CapsuleCollider>([&](physics::CapsuleCollider& c) {
                c.radius = radius * s;
                c.height = height * s;
            });
        else
            go.AddComponent<physics::SphereCollider>(
                [&](physics::SphereCollider& c) { c.radius = radius * s; });
        go.AddComponent<ballistics::Hitbox>([&](ballistics::Hitbox& h) {
            h.part = part;
            h.damageMultiplier = part == ballistics::BodyPart::Head ? 10.f : 1.f;
        });
        // This entry ties the box to its joint; being a child of the holder would not make it
        // follow the pose.
        rig.attachments.push_back({&go, j, offset});
        return go;
    };
    using ballistics::BodyPart;
    box("BodyHit", Joint::Spine, {0, 0.17f, 0}, 0.22f, 0.7f, BodyPart::Body);
    box("HeadHit", Joint::Neck, {0, fig::kHeadCentre, 0}, 0.135f, 0, BodyPart::Head);
    // The leg capsules are shifted down by half a bone, which centres each on its thigh or shin
    // instead of on the joint.
    box("LeftThighHit", Joint::LeftLeg, {0, -fig::kThigh / 2, 0}, 0.1f, fig::kThigh, BodyPart::Body);
    box("RightThighHit", Joint::RightLeg, {0, -fig::kThigh / 2, 0}, 0.1f, fig::kThigh, BodyPart::Body);
    box("LeftShinHit", Joint::LeftShin, {0, -fig::kShin / 2, 0}, 0.08f, fig::kShin, BodyPart::Body);
    box("RightShinHit", Joint::RightShin, {0, -fig::kShin / 2, 0}, 0.08f, fig::kShin, BodyPart::Body);
}

GameObject& addNavChaser(Engine& e, Vec3 position, GameObject& target, const ChaserLook& look) {
    auto batch = e.batch();
    render::PersonLook person;
    person.name = "Chaser";
    person.armed = true;
    // Dressed as the city soldiers: a khaki jacket over dark trousers reads against the street.
    person.shirt = {0.5f, 0.53f, 0.36f};
    person.trousers = {0.13f, 0.13f, 0.11f};
    person.vest = {0.12f, 0.13f, 0.1f};
    person.headgear = render::Headgear::Helmet;
    person.headwear = {0.4f, 0.42f, 0.3f};
    person.gloves = {0.1f, 0.1f, 0.1f};
    GameObject& go = render::buildPerson(e, person);
    go.transform().setPosition(position);
    // One object serves as both root and figure. The empty parts leave the animators, weapon and
    // muzzle null and the height at 1.8.
    animateFigure(go, go, {});
    go.AddComponent<nav::NavMeshAgent>([&](nav::NavMeshAgent& a) {
        a.speed = look.speed;
        a.stoppingDistance = look.stoppingDistance;
    });
    go.AddComponent<enemyMovement>([&](enemyMovement& m) { m.target = &target; });
    return go;
}

}  // namespace game::enemies
