/*
 * Checks what drawCanvases makes of a tree of UI objects, by reading the overlay's command list
 * rather than pixels. The fixture builds canvases and widgets in an Engine, draw() runs one pass
 * into a fresh Overlay, and the tests compare the kind, order, rectangle and colour of the
 * commands. Pictures are found by name in a registry outside the engine, which the fixture clears
 * after every test. The partial fills are also tested on their own, by measuring the triangles
 * fillShape returns.
 */
#include "platform/render/UiDraw.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

using namespace eng;
using namespace eng::render;

namespace {

// Canvases of 1280 by 720 reference pixels on a 1280 by 720 screen unless a test says otherwise.
class UiDraw : public ::testing::Test {
  protected:
    void SetUp() override { engine.makeCurrent(); }
    // The registry outlives the test's engine; without this, a name registered here would still
    // resolve in the next test.
    void TearDown() override { clearTextures(); }
    GameObject& canvas(const char* name, int order = 0, Transform* parent = nullptr) {
        auto& go = engine.createObject(name, parent);
        go.AddComponent<ui::Canvas>().sortingOrder = order;
        return go;
    }
    // A widget with its bottom-left corner at (x, y), w by h.
    GameObject& widget(GameObject& parent, const char* name, float x, float y, float w, float h) {
        auto& go = engine.createObject(name, &parent.transform());
        auto& p = go.AddComponent<ui::RectPlacement>();
        // With both anchors on the parent's corner, sizeDelta is the widget's whole size, not a
        // difference from the parent's. A pivot of (0, 0) makes anchoredPosition place the
        // bottom-left corner.
        p.anchorMin = p.anchorMax = {0, 0};
        p.pivot = {0, 0};
        p.anchoredPosition = {x, y};
        p.sizeDelta = {w, h};
        return go;
    }
    ui::Image& image(GameObject& parent, const char* name, float x, float y, float w, float h, Vec3 colour) {
        auto& img = widget(parent, name, x, y, w, h).AddComponent<ui::Image>();
        img.color = colour;
        return img;
    }
    // Returns the commands by value, since the overlay ends with the call. They are in drawing
    // order: later ones cover earlier ones.
    std::vector<Overlay::Command> draw(Vec2 screen = {1280, 720}) {
        Overlay o;
        drawCanvases(engine, o, screen);
        return o.commands();
    }
    // Commands other than a rectangle or an image give a default Rect here, and a default Color in
    // colourOf.
    static Rect rectOf(const Overlay::Command& c) {
        if (auto* f = std::get_if<Overlay::FillRect>(&c)) return f->rect;
        if (auto* i = std::get_if<Overlay::DrawImage>(&c)) return i->rect;
        return {};
    }
    static Color colourOf(const Overlay::Command& c) {
        if (auto* f = std::get_if<Overlay::FillRect>(&c)) return f->color;
        if (auto* i = std::get_if<Overlay::DrawImage>(&c)) return i->tint;
        return {};
    }
    Engine engine;
};

TEST_F(UiDraw, CanvasesBySortingOrderAndObjectsDepthFirst) {
    // Created first but sorted last, so the order of creation alone cannot pass the test.
    auto& top = canvas("popup", 5);
    image(top, "dialog", 100, 100, 200, 100, {1, 0, 0});
    auto& base = canvas("hud", 0);
    auto& panel = image(base, "panel", 0, 0, 400, 300, {0, 0, 1});
    image(panel.gameObject(), "icon", 10, 10, 50, 50, {0, 1, 0});
    image(base, "bar", 0, 650, 1280, 70, {1, 1, 0});
    auto& nested = canvas("nested", 0, &base.transform());
    image(nested, "over", 0, 0, 10, 10, {1, 1, 1});
    auto cmds = draw();
    ASSERT_EQ(cmds.size(), 5u);
    // hud (order 0): panel, its icon, then the later sibling; its nested canvas after it; the popup last.
    EXPECT_EQ(colourOf(cmds[0]), Color(0, 0, 1, 1));
    EXPECT_EQ(colourOf(cmds[1]), Color(0, 1, 0, 1));
    EXPECT_EQ(rectOf(cmds[1]), Rect(10, 10, 50, 50)) << "a child lays out in its parent";
    EXPECT_EQ(colourOf(cmds[2]), Color(1, 1, 0, 1));
    EXPECT_EQ(colourOf(cmds[3]), Color(1, 1, 1, 1));
    EXPECT_EQ(colourOf(cmds[4]), Color(1, 0, 0, 1));
    EXPECT_EQ(rectOf(cmds[4]), Rect(100, 100, 200, 100));
}

TEST_F(UiDraw, HiddenThingsAreNotDrawnAndTheCanvasScales) {
    auto& c = canvas("hud");
    auto& a = image(c, "a", 0, 0, 100, 100, {1, 0, 0});
    auto& b = image(c, "b", 100, 0, 100, 100, {0, 1, 0});
    // Drawn right after b, which makes it the second and last of the two commands expected.
    image(b.gameObject(), "child of b", 0, 0, 10, 10, {0, 0, 1});
    a.setEnabled(false);  // its children would still draw
    auto& off = image(c, "off", 0, 0, 5, 5, {1, 1, 1});
    // Switches off the whole object, where a's setEnabled above switches off one component.
    off.gameObject().SetActive(false);
    auto& world = canvas("world");
    // Canvases placed in the world are left out of the screen pass.
    world.GetComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
    image(world, "in the world", 0, 0, 5, 5, {1, 1, 1});
    auto cmds = draw();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(colourOf(cmds[0]), Color(0, 1, 0, 1));
    // Twice the reference size: everything doubles.
    cmds = draw({2560, 1440});
    // b is now the first command; its (100, 0, 100, 100) is doubled in position as well as size.
    EXPECT_EQ(rectOf(cmds[0]), Rect(200, 0, 200, 200));
    // Disabling the canvas component hides everything under it, and the world canvas adds nothing
    // either.
    c.GetComponent<ui::Canvas>()->setEnabled(false);
    EXPECT_TRUE(draw().empty());
}

TEST_F(UiDraw, SpritesByNameAndPlainRectanglesOtherwise) {
    auto tex = std::make_shared<Texture>(Image(40, 20, {255, 255, 255, 255}), "logo");
    registerTexture("logo", tex);
    auto& c = canvas("hud");
    auto& known = image(c, "known", 0, 0, 200, 200, {1, 1, 1});
    known.sprite = "logo";
    // The 40 by 20 picture fits a 200 by 200 rect at 200 by 100; the spare 100 of height is
    // halved, so it starts at y = 50.
    known.preserveAspect = true;
    auto& unknown = image(c, "unknown", 0, 0, 50, 50, {0.5f, 0.5f, 0.5f});
    // A name that is not found falls back to a rectangle in the image's own colour and alpha.
    unknown.sprite = "no such sprite";
    unknown.alpha = 0.25f;
    auto cmds = draw();
    ASSERT_EQ(cmds.size(), 2u);
    auto* img = std::get_if<Overlay::DrawImage>(&cmds[0]);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->texture, tex);
    EXPECT_EQ(img->rect, Rect(0, 50, 200, 100)) << "2:1 kept, centred";
    auto* plain = std::get_if<Overlay::FillRect>(&cmds[1]);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->color.a, 0.25f);
    // A raw image shows a camera's render texture by name.
    auto rt = std::make_shared<RenderTexture>(64, 64);
    registerRenderTexture("Minimap", rt);
    // The last child of the canvas, so its command is the third.
    widget(c, "map", 0, 0, 64, 64).AddComponent<ui::RawImage>().texture = "Minimap";
    cmds = draw();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(std::get<Overlay::DrawImage>(cmds[2]).renderTexture, rt);
}

// Pictures made on demand: asked for once per name, kept, and an unknown name is not asked again.
TEST_F(UiDraw, ATextureSourceMakesMissingPicturesOnceEach) {
    std::vector<std::string> asked;
    // Called during a draw when a name is not registered. It captures asked by reference, so it
    // has to be taken out before the test returns.
    setTextureSource([&](std::string_view name) -> TexturePtr {
        asked.emplace_back(name);
        // Null is an answer that is remembered too: "nothing" is asked for in the first frame and
        // not in the next two.
        if (name != "made") return nullptr;
        return std::make_shared<Texture>(Image(4, 4, {255, 0, 0, 255}), "made");
    });
    auto& c = canvas("hud");
    image(c, "a", 0, 0, 10, 10, {1, 1, 1}).sprite = "made";
    image(c, "b", 0, 0, 10, 10, {1, 1, 1}).sprite = "nothing";
    for (int frame = 0; frame < 3; ++frame) {
        auto cmds = draw();
        ASSERT_EQ(cmds.size(), 2u);
        EXPECT_TRUE(std::holds_alternative<Overlay::DrawImage>(cmds[0]));
        EXPECT_TRUE(std::holds_alternative<Overlay::FillRect>(cmds[1]));
    }
    // Three frames with two names would make six entries if results were not kept.
    EXPECT_EQ(asked, (std::vector<std::string>{"made", "nothing"}));
    setTextureSource({});
}

// A button held down shows its "_pressed" picture when there is one; one that is not interactable
// is drawn dimmed; a plain image under the pointer does not change.
TEST_F(UiDraw, ButtonsLookPressedWhileHeldAndDimmedWhenNotInteractable) {
    auto up = std::make_shared<Texture>(Image(4, 4, {255, 255, 255, 255}), "key");
    auto down = std::make_shared<Texture>(Image(4, 4, {128, 128, 128, 255}), "key_pressed");
    registerTexture("key", up);
    registerTexture("key_pressed", down);
    auto& c = canvas("hud");
    auto& held = image(c, "held", 0, 0, 100, 100, {1, 1, 1});
    held.sprite = "key";
    held.gameObject().AddComponent<ui::Button>();
    auto& locked = image(c, "locked", 200, 0, 100, 100, {1, 0.5f, 1});
    locked.sprite = "key";
    locked.gameObject().AddComponent<ui::Button>().interactable = false;
    auto& plain = image(c, "plain", 400, 0, 100, 100, {1, 1, 1});
    plain.sprite = "key";

    auto& in = input::InputState::of(engine);
    struct Case {
        Vec2 pointer;
        bool down;
        TexturePtr held, plain;
    };
    // The order matters: the button stays down from the second case on while the pointer moves
    // away, so the third also shows that a pressed look ends when the pointer leaves.
    const Case cases[] = {
        {{50, 50}, false, up, up},   // hovering is not pressing
        {{50, 50}, true, down, up},  // held over the button
        {{450, 50}, true, up, up},   // held over the plain image
        {{150, 50}, true, up, up},   // held elsewhere
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.pointer.x << (k.down ? " held" : " up"));
        // Pointer and button are set before the step, and the draw after it shows the result for
        // that frame.
        in.mouseMove(k.pointer);
        in.mouseButton(0, k.down);
        engine.step(1.f / 60);
        auto cmds = draw();
        // Commands follow the order of creation: 0 is held, 1 is locked, 2 is plain.
        ASSERT_EQ(cmds.size(), 3u);
        EXPECT_EQ(std::get<Overlay::DrawImage>(cmds[0]).texture, k.held);
        EXPECT_EQ(std::get<Overlay::DrawImage>(cmds[2]).texture, k.plain);
        const Color dim = std::get<Overlay::DrawImage>(cmds[1]).tint;
        // The image's colour is (1, 0.5, 1), so both limits ask for the same factor, below 0.7.
        // Alpha stays 1: the dimming darkens and does not make the button transparent.
        EXPECT_LT(dim.r, 0.7f);
        EXPECT_LT(dim.g, 0.35f) << "dimmed, keeping its hue";
        EXPECT_FLOAT_EQ(dim.a, 1.f);
    }
}

TEST_F(UiDraw, TextIsLaidOutInItsRectScaledWithTheCanvas) {
    if (!Font::defaultFont()) GTEST_SKIP() << "no font";
    auto& c = canvas("hud");
    auto& t = widget(c, "label", 100, 100, 600, 100).AddComponent<ui::Text>();
    // Seven letters, a digit, a slash and a digit show: 10 quads, as neither the space nor the
    // tags produce one.
    t.text = "ENEMIES <color=#ff0000ff>0</color>/5";
    t.fontSize = 20;
    t.alignment = ui::Alignment::MiddleCenter;
    // A scale of 2 turns the label's rect into (200, 200, 1200, 200), whose centre is (800, 300).
    auto cmds = draw({2560, 1440});
    ASSERT_EQ(cmds.size(), 1u);
    const auto& txt = std::get<Overlay::DrawText>(cmds[0]);
    EXPECT_EQ(txt.layout->quads.size(), 10u) << "no tag characters";
    const Rect& e = txt.layout->extent;
    EXPECT_NEAR(e.x + e.width / 2, 800.f, 2.f) << "centred in its scaled rect (200..1400)";
    EXPECT_NEAR(e.y + e.height / 2, 300.f, 4.f);
    EXPECT_NEAR(e.height, 40.f, 1.f) << "a 20 px font on a canvas scaled by 2";
    // Layouts are kept between frames, and redone when what they show changes.
    t.text = "ENEMIES 1/5";
    // As many glyphs as before, so this shows that plain text lays out the same way, not that the
    // digit changed. The drawn list is a temporary that lives to the end of the statement, long
    // enough to look into.
    EXPECT_EQ(std::get<Overlay::DrawText>(draw({2560, 1440})[0]).layout->quads.size(), 10u);
    t.color = {0, 1, 0};
    // A new colour alone must also renew the kept layout, because the colour is stored in its
    // quads.
    EXPECT_EQ(std::get<Overlay::DrawText>(draw({2560, 1440})[0]).layout->quads[0].color, Color(0, 1, 0, 1));
    widget(c, "label", 0, 0, 1, 1);  // unrelated
    // The transform's position adds to the placement: 50 reference units are 100 pixels at scale
    // 2, moving the centre from 800 to 900.
    t.gameObject().transform().setLocalPosition({50, 0, 0});
    EXPECT_NEAR(std::get<Overlay::DrawText>(draw({2560, 1440})[0]).layout->extent.x + e.width / 2, 900.f,
                2.f);
    t.text.clear();
    // Empty text issues no command at all.
    EXPECT_TRUE(draw().empty());
}

// amount is the share of the rect to fill, 0 to 1. The two points tell apart fills of equal area
// on different sides.
struct FillCase {
    const char* what;
    ui::Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 inside, outside;  // points (in the 100 x 100 rect at the origin) filled and not filled
};

class FilledImage : public ::testing::TestWithParam<FillCase> {};

// Takes the vertices three at a time and adds up half the cross products. The absolute value makes
// the winding irrelevant, and overlapping triangles count twice, so an overlap shows up as too
// much area.
float area(const std::vector<Overlay::Vertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// A point is in a triangle when it is not on opposite sides of two edges. Accepting either sign
// allows both windings, and a zero, a point on an edge, counts as covered.
bool covers(const std::vector<Overlay::Vertex>& v, Vec2 pt) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        auto side = [](Vec2 p, Vec2 q, Vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
        };
        float d1 = side(a, b, pt), d2 = side(b, c, pt), d3 = side(c, a, pt);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST_P(FilledImage, CoversItsShareOfTheRect) {
    const FillCase& c = GetParam();
    // Made here because this fixture has none; fillShape needs just the image, a rect and a
    // colour, with no canvas.
    Engine engine;
    engine.makeCurrent();
    auto& img = engine.createObject("fill").AddComponent<ui::Image>();
    img.type = ui::Image::Type::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.setFillAmount(c.amount);
    auto tris = fillShape(img, {0, 0, 100, 100}, Color::white());
    // The rect's area is 10000, so a share of 0.25 must give 2500, within 100.
    EXPECT_NEAR(area(tris), 10000.f * c.amount, 10000.f * 0.01f) << c.what;
    EXPECT_TRUE(covers(tris, c.inside)) << c.what;
    EXPECT_FALSE(covers(tris, c.outside)) << c.what;
    for (const auto& v : tris) {
        // Texture coordinates follow the position in the full rect, so a fill cuts the picture off
        // instead of squeezing it: x = 30 has u = 0.3 whatever the amount.
        EXPECT_NEAR(v.uv.x, v.position.x / 100.f, 1e-4f);
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_LE(v.position.y, 100.001f);
    }
}

using FM = ui::Image::FillMethod;
// The origin's meaning depends on the method: 0 is the left for a horizontal fill, but the bottom
// for radial 360 and 180. The half fill of radial 90 from the bottom left sweeps clockwise from
// the left edge to the diagonal, so (20, 80) is in and (80, 20) out. For the full fill the outside
// point has to lie beyond the rect.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImage,
    ::testing::Values(
        FillCase{"horizontal from the left", FM::Horizontal, 0, true, 0.3f, {10, 50}, {50, 50}},
        FillCase{"horizontal from the right", FM::Horizontal, 1, true, 0.3f, {90, 50}, {50, 50}},
        FillCase{"vertical from the top", FM::Vertical, 1, true, 0.5f, {50, 80}, {50, 20}},
        // Clockwise from the bottom: a quarter turn covers the bottom-left quarter; from the top,
        // nine tenths leave a gap just anticlockwise of the top.
        FillCase{"radial 360 quarter", FM::Radial360, 0, true, 0.25f, {20, 20}, {80, 20}},
        FillCase{"radial 360 anticlockwise", FM::Radial360, 0, false, 0.25f, {80, 20}, {20, 20}},
        FillCase{"radial 360 most", FM::Radial360, 2, true, 0.9f, {55, 95}, {45, 95}},
        FillCase{"radial 180 from the bottom", FM::Radial180, 0, true, 0.5f, {20, 40}, {80, 40}},
        FillCase{"radial 90 from the bottom left", FM::Radial90, 0, true, 0.5f, {20, 80}, {80, 20}},
        FillCase{"radial 90 full", FM::Radial90, 3, false, 1.0f, {5, 95}, {-5, 50}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(UiDraw, FilledImagesDrawOnlyTheirPart) {
    auto& c = canvas("hud");
    auto& bar = image(c, "health", 0, 0, 200, 20, {1, 0, 0});
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = ui::Image::FillMethod::Horizontal;
    // Half of 200 by 20 is an area of 2000, sent as triangles.
    bar.setFillAmount(0.5f);
    auto cmds = draw();
    ASSERT_EQ(cmds.size(), 1u);
    const auto& tris = std::get<Overlay::DrawTriangles>(cmds[0]);
    EXPECT_NEAR(area(*tris.vertices), 2000.f, 1.f);
    // An empty fill sends no command, and a full one goes back to the plain rectangle.
    bar.setFillAmount(0);
    EXPECT_TRUE(draw().empty());
    bar.setFillAmount(1);
    EXPECT_TRUE(std::holds_alternative<Overlay::FillRect>(draw()[0]));
}

}  // namespace
