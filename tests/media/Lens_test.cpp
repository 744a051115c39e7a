// The scope's view drawn as shapes: on a phone's, a tablet's or a desktop's screen the glass stays
// round, the reticle's thin lines keep their width in proportion to the glass with edges a pixel
// soft (not smeared by stretching a picture), and the centre dot is red. Drawn with
// the software overlay, which draws the same triangles the GPU does.
#include "media/art/Lens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "media/art/Sprites.h"
#include "platform/render/Capture.h"
#include "platform/render/UiDraw.h"

using namespace eng::render;

namespace {

struct ScreenShape {
    const char* name;
    int width, height;
};

class Lens : public ::testing::TestWithParam<ScreenShape> {
  protected:
    Image draw() {
        const ScreenShape s = GetParam();
        Image img(s.width, s.height, {255, 255, 255, 255});
        Overlay o;
        game::art::drawScopeLens(o, {0, 0, float(s.width), float(s.height)}, Color::white());
        drawOverlaySoftware(o, img, {0, 0, float(s.width), float(s.height)});
        return img;
    }
    static int lum(Color32 c) { return (c.r + c.g + c.b) / 3; }
};

TEST_P(Lens, TheGlassIsRoundOnAnyScreenShape) {
    const Image img = draw();
    const ScreenShape s = GetParam();
    const float cx = s.width * 0.5f, cy = s.height * 0.5f;
    const float r = game::art::lensRadius({0, 0, float(s.width), float(s.height)});
    for (int i = 0; i < 16; ++i) {
        const float a = 2.f * eng::kPi * (float(i) + 0.3f) / 16.f;  // between the reticle's arms
        const float dx = std::cos(a), dy = std::sin(a);
        SCOPED_TRACE(i);
        EXPECT_GT(lum(img.pixel(int(cx + dx * r * 0.85f), int(cy + dy * r * 0.85f))), 150)
            << "inside: the view";
        EXPECT_LT(lum(img.pixel(int(cx + dx * r * 1.04f), int(cy + dy * r * 1.04f))), 10)
            << "outside: the tube";
    }
}

TEST_P(Lens, TheReticleStaysCrisp) {
    const Image img = draw();
    const ScreenShape s = GetParam();
    const int cx = s.width / 2, cy = s.height / 2;
    // Across the thin vertical line, a third of the way up: a dark core about 1/200 of the glass
    // wide, and no more than a pixel of soft edge on either side.
    const float r = game::art::lensRadius({0, 0, float(s.width), float(s.height)});
    const int y = cy + int(r * 0.33f);
    int dark = 0, soft = 0;
    for (int x = cx - 12; x <= cx + 12; ++x) {
        const int l = lum(img.pixel(x, y));
        dark += l < 128;
        soft += l >= 30 && l <= 225;
    }
    EXPECT_GE(dark, 1);
    EXPECT_LE(dark, std::max(2, int(std::ceil(r / 200.f)) + 1));
    EXPECT_LE(soft, 2);
    const Color32 centre = img.pixel(cx, cy);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 60);
}

INSTANTIATE_TEST_SUITE_P(Screens, Lens,
                         ::testing::Values(ScreenShape{"phone_2400x1080", 2400, 1080},
                                           ScreenShape{"tablet_1024x768", 1024, 768},
                                           ScreenShape{"desktop_1280x720", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lens, ScopeImagesDrawItAsShapesAndAreKeptWhileTheScreenStays) {
    game::art::registerSprites();
    EXPECT_TRUE(hasVectorSprite("scope_overlay"));
    Overlay a, b;
    game::art::drawScopeLens(a, {0, 0, 640, 360}, Color::white());
    game::art::drawScopeLens(b, {0, 0, 640, 360}, Color::white());
    const auto& ta = std::get<Overlay::DrawTriangles>(a.commands().at(0));
    const auto& tb = std::get<Overlay::DrawTriangles>(b.commands().at(0));
    EXPECT_EQ(ta.vertices, tb.vertices) << "the same shapes, not made again";
    Overlay c;
    game::art::drawScopeLens(c, {0, 0, 800, 360}, Color::white());
    EXPECT_NE(std::get<Overlay::DrawTriangles>(c.commands().at(0)).vertices, ta.vertices) << "a new screen";
}

}  // namespace
