/*
 * Exercises the way a MeshRenderer hands out materials, and the values a Material keeps. The
 * Instancing tests pass one shared pointer to renderers and follow it: sharedMaterial() returns
 * what is assigned, the first material() swaps in a private clone, and a new assignment drops that
 * clone again. Pointer comparisons there tell which object is in use, colour comparisons whether a
 * write leaked into another. The remaining tests need no engine and cover properties, queues,
 * defaults and cloning, along with colour parsing and conversion.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

using namespace eng;
using namespace eng::render;

namespace {

class Instancing : public ::testing::Test {
  protected:
    void SetUp() override { engine.makeCurrent(); }
    // Makes an object with a renderer that points at m without cloning it, so several calls with
    // the same pointer yield renderers sharing one material.
    MeshRenderer& renderer(const char* name, MaterialPtr m) {
        auto& r = engine.createObject(name).AddComponent<MeshRenderer>();
        r.setSharedMaterial(std::move(m));
        return r;
    }
    Engine engine;
};

TEST_F(Instancing, OwnMaterialIsClonedOnceAndLeavesTheSharedOneAlone) {
    MaterialPtr shared = makeMaterial({1, 1, 1, 1}, ShaderKind::Transparent, "Glass");
    MeshRenderer& a = renderer("a", shared);
    MeshRenderer& b = renderer("b", shared);
    EXPECT_FALSE(a.ownsMaterial());

    // This first access makes the clone and stores it in the renderer, which is why
    // sharedMaterial() returns the copy from here on.
    MaterialPtr own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Glass (Instance)");
    EXPECT_EQ(a.material(), own) << "later accesses return the same copy";
    EXPECT_EQ(a.sharedMaterial(), own) << "the copy takes the shared one's place";
    EXPECT_TRUE(a.ownsMaterial());

    // Written through the copy: the shared colour must stay white, alpha included.
    own->setColor({1, 0, 0, 0.5f});
    EXPECT_EQ(shared->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(b.sharedMaterial(), shared) << "other renderers keep the asset";
    // Changing the asset reaches every renderer still pointing at it, not the copy.
    shared->setColor({0, 1, 0, 1});
    EXPECT_EQ(b.sharedMaterial()->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(a.material()->color(), Color(1, 0, 0, 0.5f));
}

TEST_F(Instancing, AssigningAMaterialPointsAtItAndTheNextAccessClonesIt) {
    MaterialPtr first = makeMaterial({1, 0, 0});
    MaterialPtr substitute = makeMaterial({0, 0, 1}, ShaderKind::Transparent, "Fade");
    MeshRenderer& r = renderer("r", first);
    // own1 stays held to the end of the test. Were the first clone freed, a second one could land
    // at the same address and the comparison with own1 below would mean nothing.
    MaterialPtr own1 = r.material();
    // Assigning does not clone by itself; the renderer refers to the substitute until material()
    // is called again.
    r.setMaterial(substitute);
    EXPECT_EQ(r.sharedMaterial(), substitute);
    EXPECT_FALSE(r.ownsMaterial());
    MaterialPtr own2 = r.material();
    EXPECT_NE(own2, substitute);
    EXPECT_NE(own2, own1);
    EXPECT_EQ(own2->shader(), ShaderKind::Transparent);
    own2->setColor({0, 0, 1, 0});
    EXPECT_EQ(substitute->color().a, 1.f);
    // Putting the original back as the shared material drops the copy.
    r.setSharedMaterial(first);
    EXPECT_EQ(r.sharedMaterial(), first);
    EXPECT_FALSE(r.ownsMaterial());
}

TEST_F(Instancing, EveryMaterialOfARendererAndNoneAtAll) {
    MaterialPtr m0 = makeMaterial({1, 0, 0}), m1 = makeMaterial({0, 1, 0});
    auto& r = engine.createObject("multi").AddComponent<MeshRenderer>();
    r.setSharedMaterials({m0, m1});
    // Clones every slot in one call. The size is asserted next because the lines after it index
    // into the result.
    auto own = r.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], m0);
    EXPECT_NE(own[1], m1);
    EXPECT_EQ(own[1]->color(), Color(0, 1, 0));
    EXPECT_TRUE(r.ownsMaterial(1));

    auto& bare = engine.createObject("bare").AddComponent<MeshRenderer>();
    // Asked before material(), since that call is what brings the default material into being.
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    ASSERT_NE(bare.material(), nullptr) << "a renderer without one gets a default material";
    EXPECT_EQ(bare.material()->shader(), ShaderKind::Standard);
}

TEST(Material, PropertiesByShaderKind) {
    struct Case {
        ShaderKind kind;
        bool tint, cutoff, specular, horizon;
        int queue;
    };
    // One row per kind, with its expected properties and queue: Skybox 1000, Standard and Unlit
    // 2000, Cutout 2450, Transparent and Additive 3000.
    for (const Case& c : {Case{ShaderKind::Standard, true, false, true, false, 2000},
                          Case{ShaderKind::Unlit, true, false, false, false, 2000},
                          Case{ShaderKind::Cutout, true, true, true, false, 2450},
                          Case{ShaderKind::Transparent, true, false, true, false, 3000},
                          Case{ShaderKind::Additive, true, false, false, false, 3000},
                          Case{ShaderKind::Skybox, false, false, false, true, 1000}}) {
        Material m(c.kind);
        SCOPED_TRACE(shaderName(c.kind));
        // There is no column for _Color: it is expected on each kind without a horizon colour,
        // which leaves out just Skybox.
        EXPECT_EQ(m.hasProperty("_Color"), !c.horizon);
        EXPECT_EQ(m.hasProperty("_TintColor"), c.tint);
        EXPECT_EQ(m.hasProperty("_Cutoff"), c.cutoff);
        EXPECT_EQ(m.hasProperty("_SpecularHighlights"), c.specular);
        EXPECT_EQ(m.hasProperty("_HorizonColor"), c.horizon);
        EXPECT_FALSE(m.hasProperty("_NoSuchThing"));
        EXPECT_EQ(m.renderQueue(), c.queue);
    }
}

TEST(Material, DefaultsAndUnsetValues) {
    Material cut(ShaderKind::Cutout);
    EXPECT_FLOAT_EQ(cut.getFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(cut.color(), Color::white());
    EXPECT_EQ(cut.getColor("_TintColor"), Color::white());
    EXPECT_FLOAT_EQ(Material(ShaderKind::Standard).getFloat("_SpecularHighlights"), 1.f);
    // A name that was never set is no error: a colour reads as clear, a float as 0 and a texture
    // scale as (1, 1), so a missing scale leaves coordinates unchanged.
    EXPECT_EQ(cut.getColor("_Unset"), Color::clear());
    EXPECT_FLOAT_EQ(cut.getFloat("_Unset"), 0.f);
    EXPECT_EQ(cut.getTextureScale("_Unset"), Vec2(1, 1));
    // Switching kinds keeps what was set and adds the new kind's defaults.
    Material m(ShaderKind::Unlit);
    m.setColor({0.2f, 0.3f, 0.4f, 0.5f});
    m.setShader(ShaderKind::Cutout);
    EXPECT_EQ(m.color(), Color(0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_FLOAT_EQ(m.getFloat("_Cutoff"), 0.5f);
    // A queue set by hand takes precedence over the 2450 that Cutout would give.
    m.setRenderQueue(3100);
    EXPECT_EQ(m.renderQueue(), 3100);
}

// Offsets, scales and keywords are copied by value, while the texture stays the same object in
// both. The second half changes the clone and reads the original, to show that nothing is shared
// but the texture.
TEST(Material, CloneCopiesEveryValueIndependently) {
    Material m(ShaderKind::Standard, "Wall");
    m.setMainTextureOffset({0.25f, 0});
    m.setTextureScale("_MainTex", {2, 2});
    m.setFloat("_SpecularHighlights", 0);
    m.enableKeyword("_SPECULARHIGHLIGHTS_OFF");
    auto tex = Texture::solid({10, 20, 30, 255});
    m.setMainTexture(tex);
    auto c = m.clone();
    EXPECT_EQ(c->mainTextureOffset(), Vec2(0.25f, 0));
    EXPECT_EQ(c->getTextureScale("_MainTex"), Vec2(2, 2));
    EXPECT_TRUE(c->isKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    EXPECT_EQ(c->mainTexture(), tex);
    c->disableKeyword("_SPECULARHIGHLIGHTS_OFF");
    c->setMainTextureOffset({0.5f, 0});
    EXPECT_TRUE(m.isKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    EXPECT_EQ(m.mainTextureOffset(), Vec2(0.25f, 0));
}

TEST(Color, HexAndNames) {
    struct Case {
        const char* text;
        std::optional<Color> want;
    };
    // The leading # is optional. Three digits are doubled, so f00 reads as ff0000; six give full
    // alpha; eight end with alpha, where 80 is 128 / 255, about 0.5. Five digits or a non-hex
    // digit give no colour.
    for (const Case& c :
         {Case{"#00ffffff", Color(0, 1, 1, 1)}, Case{"#FF000080", Color(1, 0, 0, 128 / 255.f)},
          Case{"00ff00", Color(0, 1, 0, 1)}, Case{"#f00", Color(1, 0, 0, 1)}, Case{"#12345", std::nullopt},
          Case{"#zz0000", std::nullopt}, Case{"", std::nullopt}}) {
        auto got = Color::fromHex(c.text);
        // Must be an ASSERT: when one side has a value and the other has not, going on would
        // dereference an empty optional.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(*got, *c.want) << c.text;
        }
    }
    EXPECT_EQ(Color::fromName("Cyan"), Color(0, 1, 1, 1));
    EXPECT_FALSE(Color::fromName("teal-ish"));
    // Channels are rounded and clamped: 0.5 x 255 = 127.5 becomes 128, and an alpha of 2 becomes
    // 255.
    EXPECT_EQ(toColor32({1, 0.5f, 0, 2}), (Color32{255, 128, 0, 255}));
}

}  // namespace
