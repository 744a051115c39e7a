// watermove scrolls its texture forward, offset backward.
#include <gtest/gtest.h>

#include <vector>

#include "EffectsFixture.h"
#include "effects/offset.h"
#include "effects/watermove.h"
#include "platform/render/Renderer.h"

namespace {

using eng::render::MeshRenderer;

class TextureScrollTest : public effects_test::EffectsTest {
  protected:
    // A static function template has an ordinary function address, so one table can hold the setup
    // of two unrelated component types.
    template <class Scroll>
    static void addScroll(eng::GameObject& go, float speed) {
        go.AddComponent<Scroll>([&](Scroll& s) { s.scrollSpeed = speed; });
    }
};

TEST_F(TextureScrollTest, OffsetIsTimeTimesSpeedInTheComponentsDirection) {
    const struct {
        const char* name;
        void (*add)(eng::GameObject&, float);
        // The expected offset is sign * time * speed. For the last row that is -1 * t * -0.25, so
        // a negative speed makes offset scroll forward.
        float speed, sign;
    } table[] = {{"watermove", &addScroll<game::effects::watermove>, 0.5f, 1},
                 {"watermove fast", &addScroll<game::effects::watermove>, 2.f, 1},
                 {"offset", &addScroll<game::effects::offset>, 0.5f, -1},
                 {"offset reversed", &addScroll<game::effects::offset>, -0.25f, -1}};
    // Every scrolling renderer shares its material asset with one that does not scroll.
    auto shared = eng::render::makeMaterial(eng::render::Color::white());
    // This renderer has no scrolling component. It keeps the shared asset in use, as a scene does
    // when several objects have the same material.
    object("Still").AddComponent<MeshRenderer>().setSharedMaterial(shared);
    std::vector<MeshRenderer*> renderers;
    for (const auto& row : table) {
        auto& go = object(row.name);
        renderers.push_back(&go.AddComponent<MeshRenderer>());
        renderers.back()->setSharedMaterial(shared);
        row.add(go, row.speed);
    }
    frames(12);
    const float t = eng::Time::time();
    // Pins game time to exactly these 12 frames, since the expected offsets are computed from it.
    ASSERT_FLOAT_EQ(t, 12 * kDt);
    for (size_t i = 0; i < std::size(table); ++i) {
        const auto& row = table[i];
        const eng::Vec2 o = renderers[i]->sharedMaterial()->mainTextureOffset();
        EXPECT_FLOAT_EQ(o.x, row.sign * t * row.speed) << row.name;
        EXPECT_EQ(o.y, 0) << row.name;
        // Scrolling must happen on the renderer's own copy of the material. Writing to the shared
        // asset would move the texture on the still object too, and the four rows would overwrite
        // one another's offset.
        EXPECT_TRUE(renderers[i]->ownsMaterial()) << row.name;
    }
    EXPECT_EQ(shared->mainTextureOffset().x, 0);
}

TEST_F(TextureScrollTest, StandsStillWhileTheGameIsPaused) {
    auto& go = object("Water");
    auto& r = go.AddComponent<MeshRenderer>();
    go.AddComponent<game::effects::watermove>();
    // Scrolls first, with the component's default speed, so that standing still afterwards is not
    // just an offset that was zero all along.
    frames(4);
    const float before = r.sharedMaterial()->mainTextureOffset().x;
    EXPECT_GT(before, 0);
    // The offset follows game time, which stops at scale 0 although frames keep running, so the
    // value must stay exactly the same.
    eng::Time::setTimeScale(0);
    frames(4);
    EXPECT_EQ(r.sharedMaterial()->mainTextureOffset().x, before);
}

}  // namespace
