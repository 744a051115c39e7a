/*
 * Gives each physics test its own engine and short builders that place one collider per object. A
 * test builds its scene, moves things, and calls steps() when it needs the simulation or the
 * contact callbacks to run. A ContactLog added to an object notes the contacts that the engine
 * reports to it, in order of arrival, and a test compares the log's kinds() with the sequence it
 * expects.
 */
#pragma once
// Small scenes for the physics tests: an engine stepped one fixed step per frame, and builders for
// the usual objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/World.h"

namespace physics_test {

using namespace eng;
using namespace eng::physics;

// Records the contacts an object receives.
struct ContactLog : Component {
    static constexpr std::string_view kTypeName = "ContactLog";
    struct Entry {
        std::string kind;
        std::string other;
        Contact contact;
        double fixedTime;
    };
    std::vector<Entry> entries;
    // Gives entries as "enter:player", so one vector comparison checks kind, partner, order and
    // count together.
    std::vector<std::string> kinds() const {
        std::vector<std::string> k;
        for (auto& e : entries) k.push_back(e.kind + ":" + e.other);
        return k;
    }
    void add(const char* kind, const Contact& c) {
        // A contact without a partner is logged as "?", so the null pointer is not followed.
        entries.push_back({kind, c.other ? c.other->name : "?", c, gameObject().engine().time().fixedTime});
    }
    void OnTriggerEnter(const Contact& c) override { add("enter", c); }
    void OnTriggerExit(const Contact& c) override { add("exit", c); }
    void OnCollisionEnter(const Contact& c) override { add("collision", c); }
};
// This program's own component types, registered while it starts.
inline const bool kContactLogRegistered = eng::registerTypes<ContactLog>();

class PhysicsTest : public ::testing::Test {
  protected:
    // The static Physics calls take no engine and work on the current one. The member is already
    // built when this body runs.
    PhysicsTest() { engine.makeCurrent(); }

    // One frame of exactly one fixed step.
    void steps(int n = 1) {
        // 0.02 has to match the engine's fixed step for one frame to hold exactly one.
        for (int i = 0; i < n; ++i) engine.step(0.02f);
    }

    GameObject& box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, int layer = 0) {
        auto& go = engine.createObject(name);
        go.layer = layer;
        go.transform().setPosition(pos);
        go.AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = size; });
        return go;
    }
    GameObject& sphere(const std::string& name, Vec3 pos, float radius = 0.5f) {
        auto& go = engine.createObject(name);
        go.transform().setPosition(pos);
        go.AddComponent<SphereCollider>([&](SphereCollider& s) { s.radius = radius; });
        return go;
    }
    GameObject& trigger(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}) {
        auto& go = engine.createObject(name);
        go.transform().setPosition(pos);
        go.AddComponent<BoxCollider>([&](BoxCollider& b) {
            b.size = size;
            b.isTrigger = true;
        });
        return go;
    }
    GameObject& ground(float y = 0, float extent = 100) {
        // The slab is 1 thick, so its centre lies 0.5 below the wanted surface.
        return box("ground", {0, y - 0.5f, 0}, {extent, 1, extent});
    }
    World& world() { return World::of(engine); }

    // GoogleTest builds a new fixture for each test, so objects, and the references the builders
    // return, last no longer than that test.
    Engine engine;
};

}  // namespace physics_test
