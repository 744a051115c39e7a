#pragma once
// A small shooting range: an engine, static boxes, targets with hit boxes and a receiver that
// records what reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ballistics/Ballistics.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace ballistics_test {

using namespace eng;
using namespace eng::ballistics;

// A target that dies when its health runs out and records every hit.
struct Dummy : Component, BulletReceiver {
    static constexpr std::string_view kTypeName = "Dummy";
    float health = 100;
    std::vector<BulletHit> hits;
    std::vector<std::string>* log = nullptr;
    bool wouldKill(const BulletHit& h) const override {
        return h.part == BodyPart::Head || h.damage >= health;
    }
    void OnBulletHit(const BulletHit& h) override {
        if (log) log->push_back("receiver");
        hits.push_back(h);
        health -= h.damage;
    }
};
// This program's own component types, registered while it starts.
inline const bool kDummyRegistered = eng::registerTypes<Dummy>();

class RangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        e.makeCurrent();
        Time::setTimeScale(1);
    }
    void TearDown() override { Time::setTimeScale(1); }

    GameObject& box(const std::string& name, Vec3 at, Vec3 size) {
        auto& go = e.createObject(name);
        go.transform().setPosition(at);
        go.AddComponent<physics::BoxCollider>([&](physics::BoxCollider& b) { b.size = size; });
        return go;
    }
    // A standing man: a body box 0.5 × 1.4 and a head box 0.25 above it, on one root.
    Dummy& man(const std::string& name, Vec3 feet) {
        auto& root = e.createObject(name);
        root.transform().setPosition(feet);
        auto& d = root.AddComponent<Dummy>();
        auto& body = e.createObject("body", &root.transform());
        body.transform().setLocalPosition({0, 0.7f, 0});
        body.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {0.5f, 1.4f, 0.3f}; });
        body.AddComponent<Hitbox>([](Hitbox& h) { h.part = BodyPart::Body; });
        auto& head = e.createObject("head", &root.transform());
        head.transform().setLocalPosition({0, 1.55f, 0});
        head.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) {
            b.size = {0.25f, 0.25f, 0.25f};
        });
        head.AddComponent<Hitbox>([](Hitbox& h) {
            h.part = BodyPart::Head;
            h.damageMultiplier = 4;
        });
        return d;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.step(1.f / 60.f);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }

    Engine e;
};

}  // namespace ballistics_test
