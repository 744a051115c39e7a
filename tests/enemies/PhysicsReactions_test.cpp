// The small reactions: the push at the last bullet hit, collider and shadow stripping, and the
// bullet-time effect name.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "enemies/ShotRecord.h"
#include "enemies/addforce.h"
#include "enemies/disableChildrenColliders.h"
#include "enemies/linerendererEnemy.h"
#include "enemies/playerVisibility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Meshes.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class ReactionsTest : public testsupport::EngineFixture {
  protected:
    // The bindings outlive a test, while the functions bound here may capture its locals by
    // reference. Clearing them keeps a later test from calling into variables that no longer
    // exist.
    void TearDown() override {
        game::enemies::bindLastShot(nullptr);
        game::enemies::bindBulletTimeEffectName(nullptr);
    }
};

TEST_F(ReactionsTest, AddforcePushesTheLastHitBodyAlongTheBulletAtTheHitPoint) {
    auto& crate = e.createObject("crate");
    crate.AddComponent<physics::BoxCollider>();
    auto& body = crate.AddComponent<physics::Rigidbody>([](physics::Rigidbody& r) {
        // Without gravity the push is the only thing that gives the crate speed, so the velocity
        // can be checked directly.
        r.useGravity = false;
        r.mass = 10;
    });
    game::enemies::bindLastShot([&] {
        // The hit lies 0.4 above the centre and the bullet flies along z. The push therefore has a
        // lever arm and must turn the crate as well as move it.
        return std::optional<game::enemies::ShotRecord>({&body, {0, 0.4f, -0.5f}, {0, 0, 1}});
    });
    frame();
    auto& reaction = e.createObject("reaction");
    // The component is added while its object is inactive, so the push waits for the moment the
    // object is switched on.
    reaction.SetActive(false);
    reaction.AddComponent<game::addforce>();
    reaction.SetActive(true);  // enabling it applies the push
    frame();
    Vec3 v = body.velocity();
    // A force of 2500 for 0.02 s on a mass of 10 gives 5 units per second.
    EXPECT_NEAR(v.z, 2500 * 0.02f / 10, 0.5f) << "a force over one physics step";
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_GT(body.angularVelocity().magnitude(), 0.1f) << "off the centre it also turns";
}

TEST_F(ReactionsTest, AddforceWithoutARecordedHitDoesNothing) {
    using game::enemies::ShotRecord;
    // A body at rest that no bullet hit, and one that was hit but is gone by the time the
    // reaction is enabled.
    auto& crate = e.createObject("crate");
    crate.AddComponent<physics::BoxCollider>();
    // This body is the witness: it must stay at rest in every row, whichever source is bound.
    auto& still = crate.AddComponent<physics::Rigidbody>([](physics::Rigidbody& r) { r.useGravity = false; });
    auto& wreck = e.createObject("wreck");
    wreck.AddComponent<physics::BoxCollider>();
    const Ref<physics::Rigidbody> gone = &wreck.AddComponent<physics::Rigidbody>();
    e.destroy(wreck);
    frame();
    // The last row needs a reference that has already gone empty. If the destroyed body were still
    // reachable, that row would test something else.
    ASSERT_FALSE(gone);

    struct Case {
        const char* what;
        std::function<std::optional<ShotRecord>()> source;
    };
    // The rows go from no source at all, through a source without a record and a record without a
    // body, to a record whose body was destroyed.
    const Case cases[] = {
        {"nothing bound", nullptr},
        {"no hit yet", [] { return std::optional<ShotRecord>(); }},
        {"a hit on a collider without a body", [] { return std::optional<ShotRecord>(ShotRecord{}); }},
        {"the body hit is gone",
         [&] {
             return std::optional<ShotRecord>({gone, {0, 0, 0}, {0, 0, 1}});
         }},
    };
    std::vector<std::string> errors;
    // A failure while enabling shows up as an error line in the log, so the lines are collected.
    // The sink writes to a local vector and must be removed before the test returns, so an ASSERT
    // that could leave the loop early would break this.
    const int sink = Log::addSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::enemies::bindLastShot(c.source);
        auto& reaction = e.createObject("reaction");
        reaction.SetActive(false);
        reaction.AddComponent<game::addforce>();
        reaction.SetActive(true);
        frame();
        EXPECT_EQ(still.velocity(), (Vec3{0, 0, 0}));
        EXPECT_EQ(still.angularVelocity(), (Vec3{0, 0, 0}));
        EXPECT_EQ(errors, std::vector<std::string>{}) << "enabling it fails on no hit";
        // Emptied per row, so an error in one source is not reported again under the next.
        errors.clear();
        e.destroy(reaction);
        frame();
    }
    Log::removeSink(sink);
}

TEST_F(ReactionsTest, StrippingRemovesBoxAndMeshCollidersAndShadowCasting) {
    // A single triangle is enough to give the mesh collider a shape.
    auto mesh = std::make_shared<physics::CollisionMesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->triangles = {0, 1, 2};
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        auto& prop = e.createObject("prop");
        prop.AddComponent<physics::BoxCollider>();
        auto& child = e.createObject("wheel", &prop.transform());
        child.AddComponent<physics::MeshCollider>([&](physics::MeshCollider& m) { m.sharedMesh = mesh; });
        child.AddComponent<physics::SphereCollider>();
        auto& r1 = render::addMesh(prop, render::meshes::box({1, 1, 1}), {1, 1, 1});
        auto& r2 = render::addMesh(child, render::meshes::box({1, 1, 1}), {1, 1, 1});
        auto& strip = prop.AddComponent<game::disableChildrenColliders>();
        // Becoming active already strips once, with false, so the pass with flag false needs no
        // call of its own.
        frame();  // first active: strip with false
        if (flag) {
            // Both settings are turned to the opposite of what the call should leave. Receiving
            // must go from false to true and casting from true to false, so values left over from
            // the first strip can't satisfy the checks.
            r1.receiveShadows = r2.receiveShadows = false;
            r1.castShadows = r2.castShadows = true;
            strip.colliders_status(true);
            frame();
        }
        EXPECT_EQ(prop.GetComponent<physics::BoxCollider>(), nullptr);
        EXPECT_EQ(child.GetComponent<physics::MeshCollider>(), nullptr);
        EXPECT_NE(child.GetComponent<physics::SphereCollider>(), nullptr) << "other colliders stay";
        // The flag decides only whether shadows are received. Casting ends up off in both passes,
        // on the parent and on the child.
        for (auto* r : {&r1, &r2}) {
            EXPECT_FALSE(r->castShadows);
            EXPECT_EQ(r->receiveShadows, flag);
        }
        e.destroy(prop);
        frame();
    }
}

TEST_F(ReactionsTest, EffectNameLogsTheBulletTimeEffectAtIndexSeven) {
    std::vector<std::string> lines;
    int sink = Log::addSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    // Only index 7 yields this name, so finding it in the log proves which index was asked for.
    game::enemies::bindBulletTimeEffectName(
        [](int i) { return i == 7 ? std::string("Slowmo Zoom") : std::string("other"); });
    auto& go = e.createObject("visibility");
    go.AddComponent<game::playerVisibility>();
    go.AddComponent<game::linerendererEnemy>();
    // The method is called by its name as text, so renaming it means changing this string too.
    EXPECT_EQ(go.SendMessage("EffectName"), 1);
    // Removed before the ASSERT, which may leave the test early while the sink still writes to the
    // local vector.
    Log::removeSink(sink);
    ASSERT_FALSE(lines.empty());
    // The label and the name are joined without a space.
    EXPECT_EQ(lines.back(), "effect nameSlowmo Zoom");
}

}  // namespace
