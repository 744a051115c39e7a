/*
 * Gives three renderers in one hierarchy, and one outside it, the same shiny material, then adds
 * the component to the root and runs a frame. The renderers inside must end up with separate matte
 * copies, while the shared asset and the outside renderer keep their settings.
 */
#include "effects/offreflection.h"

#include <gtest/gtest.h>

#include <set>

#include "EffectsFixture.h"
#include "platform/render/Renderer.h"

namespace {

using eng::render::MeshRenderer;

class OffreflectionTest : public effects_test::EffectsTest {};

TEST_F(OffreflectionTest, EveryMeshBelowGetsItsOwnMatteMaterial) {
    auto shiny = eng::render::makeMaterial(eng::render::Color::white());
    shiny->setFloat("_SpecularHighlights", 1);
    auto& root = object("Model");
    auto& hidden = object("Hidden", &object("Arm", &root));
    // An inactive object two levels down must be converted too, so a search that skips inactive
    // children would fail here.
    hidden.SetActive(false);
    MeshRenderer* inside[] = {&root.AddComponent<MeshRenderer>(),
                              &object("Torso", &root).AddComponent<MeshRenderer>(),
                              &hidden.AddComponent<MeshRenderer>()};
    auto& outside = object("Neighbour").AddComponent<MeshRenderer>();
    for (auto* r : inside) r->setSharedMaterial(shiny);
    outside.setSharedMaterial(shiny);

    root.AddComponent<game::effects::offreflection>();
    frames(1);

    std::set<eng::render::Material*> distinct;
    for (auto* r : inside) {
        const auto& m = r->sharedMaterial();
        EXPECT_TRUE(m->isKeywordEnabled("_SPECULARHIGHLIGHTS_OFF")) << r->gameObject().name;
        EXPECT_EQ(m->getFloat("_SpecularHighlights"), 0) << r->gameObject().name;
        // Collecting pointers in a set exposes sharing: if two renderers got the same copy, the
        // size would be 2 instead of 3.
        distinct.insert(m.get());
    }
    EXPECT_EQ(distinct.size(), std::size(inside));
    EXPECT_FALSE(distinct.count(shiny.get()));
    // The asset, and everything else that uses it, stays shiny.
    EXPECT_EQ(outside.sharedMaterial(), shiny);
    EXPECT_FALSE(shiny->isKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    EXPECT_EQ(shiny->getFloat("_SpecularHighlights"), 1);
}

}  // namespace
