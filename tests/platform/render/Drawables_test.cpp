/*
 * Tests the lists of drawable components kept for each engine, one list per component type. A
 * component is listed while it is enabled and its object active, so the tests create objects,
 * switch them off and on or destroy them, and compare the lists after each change. The comparisons
 * are between pointers in sequence, so they check the order as well as the contents.
 */
#include "platform/render/Drawables.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"

using namespace eng;
using namespace eng::render;

namespace {

class DrawablesList : public ::testing::Test {
  protected:
    void SetUp() override { engine.makeCurrent(); }
    MeshRenderer& mesh(const char* name, Transform* parent = nullptr) {
        return engine.createObject(name, parent).AddComponent<MeshRenderer>();
    }
    // Returns the engine's own list by reference, so each call shows the changes made just before
    // it.
    const std::vector<MeshRenderer*>& meshes() { return Drawables::of(engine).meshes.items(); }
    Engine engine;
};

// The lists stand in for a scan of every component: whatever switches a component on or off must
// move it in or out, and one switched back on returns to its place among the others.
TEST_F(DrawablesList, FollowsEnablingActivationAndDestructionInCreationOrder) {
    MeshRenderer& a = mesh("a");
    GameObject& parent = engine.createObject("parent");
    MeshRenderer& b = mesh("b", &parent.transform());
    MeshRenderer& c = mesh("c");
    EXPECT_EQ(meshes(), (std::vector<MeshRenderer*>{&a, &b, &c}));

    a.setEnabled(false);
    // Switches b off through its parent while its own enabled flag stays set, so inherited
    // activation has to count too.
    parent.SetActive(false);
    EXPECT_EQ(meshes(), (std::vector<MeshRenderer*>{&c}));
    parent.SetActive(true);
    a.setEnabled(true);
    // a was switched on last but is first again: the order is that of creation, not of switching
    // on.
    EXPECT_EQ(meshes(), (std::vector<MeshRenderer*>{&a, &b, &c}));

    engine.destroy(b.gameObject());
    // The check waits for a step, so the test does not require b to leave the list at the destroy
    // call itself.
    engine.step(1.f / 60);
    EXPECT_EQ(meshes(), (std::vector<MeshRenderer*>{&a, &c}));

    // Made inside a batch: listed once the batch wakes it, not before.
    MeshRenderer* d = nullptr;
    {
        // The batch ends with this block, so d is declared outside to be compared afterwards.
        auto batch = engine.batch();
        d = &mesh("d");
        EXPECT_EQ(meshes().size(), 2u);
    }
    EXPECT_EQ(meshes(), (std::vector<MeshRenderer*>{&a, &c, d}));
}

TEST_F(DrawablesList, EachKindHasItsOwnList) {
    GameObject& go = engine.createObject("all");
    auto& cam = go.AddComponent<Camera>();
    auto& light = go.AddComponent<Light>();
    auto& line = engine.createObject("line").AddComponent<LineRenderer>();
    auto& trail = engine.createObject("trail").AddComponent<TrailRenderer>();
    auto& particles = engine.createObject("particles").AddComponent<ParticleSystemRenderer>();
    // A reference, so the checks after the switching below read the updated lists.
    const Drawables& d = Drawables::of(engine);
    EXPECT_EQ(d.cameras.items(), (std::vector<Camera*>{&cam}));
    EXPECT_EQ(d.lights.items(), (std::vector<Light*>{&light}));
    EXPECT_EQ(d.lines.items(), (std::vector<LineRenderer*>{&line}));
    EXPECT_EQ(d.trails.items(), (std::vector<TrailRenderer*>{&trail}));
    EXPECT_EQ(d.particles.items(), (std::vector<ParticleSystemRenderer*>{&particles}));
    // The line, trail and particle renderers must not turn up among the meshes.
    EXPECT_TRUE(d.meshes.items().empty());

    // The camera and the light share this object, so one call must empty both lists; the trail
    // goes by its own flag instead.
    go.SetActive(false);
    trail.setEnabled(false);
    EXPECT_TRUE(d.cameras.items().empty());
    EXPECT_TRUE(d.lights.items().empty());
    EXPECT_TRUE(d.trails.items().empty());
    EXPECT_EQ(d.lines.items().size(), 1u);
}

}  // namespace
