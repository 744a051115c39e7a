#pragma once
// A shooting range for the bot's controls: the look rig on the ten touch areas (as the missions
// have it) on a 1000 × 500 screen, the camera at eye height with a rifle, flat ground, and targets,
// civilians and walls placed in front of the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mission/EnemyHealth.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/AimFixture.h"

namespace autoplaytest {

using eng::Vec3;

// Moves its object at a constant velocity (a walker on a straight path).
struct Walk : eng::Component {
    static constexpr std::string_view kTypeName = "Walk";
    Vec3 velocity{};
    void Update() override {
        transform().setPosition(transform().position() + velocity * eng::Time::deltaTime());
    }
};

// The aim rig of the player's tests, made a range.
class Range : public aimtest::AimFixture {
  protected:
    void SetUp() override {
        AimFixture::SetUp();
        eng::Time::setTimeScale(1);
        // Mode 1, level index 23: the widest yaw range, [-250, 60].
        setLevel(1, 23);
        auto batch = e.batch();
        auto& ground = e.createObject("Ground");
        ground.AddComponent<eng::physics::BoxCollider>([](eng::physics::BoxCollider& b) {
            b.size = {800, 1, 800};
            b.center = {0, -0.5f, 0};
        });
        player->tag = "Player";
        player->AddComponent<eng::physics::CapsuleCollider>([](eng::physics::CapsuleCollider& c) {
            c.radius = 0.6f;
            c.height = 2.f;
            c.center = {0, 1.f, 0};
        });
        camera->transform().setLocalPosition({0, 1.6f, 0});
        auto& gun = e.createObject("Rifle", &camera->transform());
        rifle = &gun.AddComponent<eng::ballistics::SniperRifle>([&](eng::ballistics::SniperRifle& r) {
            r.aimFrom = camera;
            r.ignoreRoot = player;
            // The range has no scope: the rifle shoots as it does zoomed in, without spread.
            r.hipSpreadDegrees = 0;
        });
    }
    // Where the eye looks at that yaw and pitch, `range` units away.
    Vec3 pointAt(float yaw, float pitch, float range) const {
        const float y = yaw * eng::kDeg2Rad, p = pitch * eng::kDeg2Rad;
        return Vec3{0, 1.6f, 0} +
               Vec3{std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)} * range;
    }
    // A person with a body and a head hit box as the missions' people have, standing at `feet`;
    // "public" makes a civilian.
    game::EnemyHealth& person(const std::string& name, Vec3 feet) {
        auto batch = e.batch();
        auto& root = e.createObject(name);
        root.tag = "Enemy";
        root.transform().setPosition(feet);
        auto& boxes = e.createObject("Hitboxes", &root.transform());
        auto& body = e.createObject("BodyHit", &boxes.transform());
        body.transform().setLocalPosition({0, 1.15f, 0});
        body.AddComponent<eng::physics::CapsuleCollider>([](eng::physics::CapsuleCollider& c) {
            c.radius = 0.22f;
            c.height = 0.7f;
        });
        body.AddComponent<eng::ballistics::Hitbox>(
            [](eng::ballistics::Hitbox& h) { h.part = eng::ballistics::BodyPart::Body; });
        auto& head = e.createObject("HeadHit", &boxes.transform());
        head.transform().setLocalPosition({0, 1.66f, 0});
        head.AddComponent<eng::physics::SphereCollider>(
            [](eng::physics::SphereCollider& c) { c.radius = 0.135f; });
        head.AddComponent<eng::ballistics::Hitbox>([](eng::ballistics::Hitbox& h) {
            h.part = eng::ballistics::BodyPart::Head;
            h.damageMultiplier = 10;
        });
        // Kinematic, as the missions' people are, so that its hit boxes move with it.
        root.AddComponent<eng::physics::Rigidbody>([](eng::physics::Rigidbody& rb) {
            rb.isKinematic = true;
            rb.useGravity = false;
        });
        return root.AddComponent<game::EnemyHealth>();
    }
    eng::GameObject& wall(Vec3 centre, Vec3 size) {
        auto& go = e.createObject("Wall");
        go.transform().setPosition(centre);
        go.AddComponent<eng::physics::BoxCollider>([&](eng::physics::BoxCollider& b) { b.size = size; });
        return go;
    }

    eng::ballistics::SniperRifle* rifle = nullptr;
};

}  // namespace autoplaytest
