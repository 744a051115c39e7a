/*
 * Covers the path of text from markup to screen: parseRichText turns tags into coloured runs, Font
 * rasterises glyphs into a growing atlas, and layoutText places one quad per visible glyph in a
 * box. The layout tests share a fixture that loads the default font and skips them when there is
 * none; they measure the quads' outer edges rather than exact positions. The last tests cover
 * canvas scaling and the ordered UI passes, which are registered globally and so have to be
 * removed by the test that adds them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Font.h"
#include "platform/render/Overlay.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

using namespace eng;
using namespace eng::render;

namespace {

const Color kWhite = Color::white();
const Color kCyan{0, 1, 1, 1};
const Color kRed{1, 0, 0, 1};

// The runs expected when text is parsed with white as the base colour.
struct RichCase {
    const char* what;
    const char* text;
    std::vector<TextRun> runs;
};

class Rich : public ::testing::TestWithParam<RichCase> {};

TEST_P(Rich, Parses) {
    // Whole run lists are compared, so where runs split matters as well: the dropped style tags
    // must leave one run, "bold it big", not three.
    EXPECT_EQ(parseRichText(GetParam().text, kWhite), GetParam().runs) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, Rich,
    ::testing::Values(
        RichCase{"plain", "Shoot the target", {{"Shoot the target", kWhite}}},
        RichCase{"mission line",
                 "Shoot the <color=#00ffffff> Gangster</color> standing near the building",
                 {{"Shoot the ", kWhite}, {" Gangster", kCyan}, {" standing near the building", kWhite}}},
        RichCase{"nested",
                 "a<color=red>b<color=#00ffff>c</color>d</color>e",
                 {{"a", kWhite}, {"b", kRed}, {"c", kCyan}, {"d", kRed}, {"e", kWhite}}},
        RichCase{"left open runs to the end",
                 "Shoot the <color=#00ffffff> Gang",
                 {{"Shoot the ", kWhite}, {" Gang", kCyan}}},
        // A typewriter reveal shows a tag one character at a time: the part shown is plain text.
        RichCase{"cut short", "Shoot the <color=#00ff", {{"Shoot the <color=#00ff", kWhite}}},
        RichCase{
            "closing cut short", "the <color=#00ffffff> Man</col", {{"the ", kWhite}, {" Man</col", kCyan}}},
        RichCase{"stray close", "a</color>b", {{"a</color>b", kWhite}}},
        RichCase{"bad colour", "<color=#xyz>x</color>", {{"<color=#xyz>x</color>", kWhite}}},
        RichCase{"unknown tag", "<blink>x", {{"<blink>x", kWhite}}},
        RichCase{
            "style tags dropped", "<b>bold</b> <i>it</i> <size=30>big</size>", {{"bold it big", kWhite}}},
        RichCase{
            "angle bracket in text", "3 < 4 and <color=red>x</color>", {{"3 < 4 and ", kWhite}, {"x", kRed}}},
        RichCase{"empty", "", {}}),
    [](const auto& info) {
        // Test names may hold just letters, digits and underscores, so "mission line" becomes
        // "mission_line"; names must stay unique after that. The cast is needed because isalnum is
        // undefined for negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RichText, StripAndUtf8) {
    EXPECT_EQ(stripRichText("A <color=#00ffffff>Corrupt President</color> flees"),
              "A Corrupt President flees");
    // Sequences of one, two, three and four bytes, in that order.
    EXPECT_EQ(decodeUtf8("aé€😀"), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    // 0xFF never occurs in UTF-8: it becomes U+FFFD and decoding goes on at the next byte. The
    // literal is in two pieces because "\xffa" would read the a as another hex digit.
    EXPECT_EQ(decodeUtf8("\xff"
                         "a"),
              (std::u32string{0xFFFD, U'a'}));
    // E2 opens a three-byte sequence whose last byte is missing; the two bytes present give one
    // U+FFFD apiece.
    EXPECT_EQ(decodeUtf8("\xe2\x82"), (std::u32string{0xFFFD, 0xFFFD})) << "cut off sequence";
}

class Layout : public ::testing::Test {
  protected:
    // A skip in SetUp keeps the test body from running, so the tests can dereference font without
    // a check.
    void SetUp() override {
        font = Font::load(Font::defaultPath());
        if (!font) GTEST_SKIP() << "no font at " << Font::defaultPath();
    }
    // With no quads the starting value comes back, 1e9 here, so callers should make sure there are
    // quads first.
    static float left(const TextLayout& l) {
        float x = 1e9f;
        for (auto& q : l.quads) x = std::min(x, q.rect.x);
        return x;
    }
    static float right(const TextLayout& l) {
        float x = -1e9f;
        for (auto& q : l.quads) x = std::max(x, q.rect.xMax());
        return x;
    }
    // Y grows upward: the top is the greatest yMax and the bottom the least y.
    static float top(const TextLayout& l) {
        float y = -1e9f;
        for (auto& q : l.quads) y = std::max(y, q.rect.yMax());
        return y;
    }
    static float bottom(const TextLayout& l) {
        float y = 1e9f;
        for (auto& q : l.quads) y = std::min(y, q.rect.y);
        return y;
    }
    FontPtr font;
};

TEST_F(Layout, NineAlignmentsPlaceTheTextInTheBox) {
    const Rect box{100, 200, 400, 200};
    for (int a = 0; a < 9; ++a) {
        TextStyle s;
        s.size = 24;
        // Anchors count row by row from the top left. For example 5 is column 2, row 1: against
        // the right edge, at middle height.
        s.alignment = TextAnchor(a);
        TextLayout l = layoutText(*font, "Mission", s, box);
        SCOPED_TRACE(a);
        // One quad per letter; an assertion, since the edge helpers mean nothing without quads.
        ASSERT_EQ(l.quads.size(), 7u);
        int col = a % 3, row = a / 3;
        float cx = (left(l) + right(l)) * 0.5f, cy = (top(l) + bottom(l)) * 0.5f;
        if (col == 0) {
            EXPECT_NEAR(left(l), box.x, 3);
        }
        if (col == 1) {
            EXPECT_NEAR(cx, box.x + box.width * 0.5f, 3);
        }
        if (col == 2) {
            EXPECT_NEAR(right(l), box.xMax(), 3);
        }
        if (row == 0) {
            EXPECT_NEAR(top(l), box.yMax(), 8);
        }
        if (row == 1) {
            EXPECT_NEAR(cy, box.y + box.height * 0.5f, 8);
        }
        if (row == 2) {
            EXPECT_NEAR(bottom(l), box.y, 8);
        }
        // Holds for all nine alignments: the text may pass the sides of the box by one unit at
        // most.
        EXPECT_GE(left(l), box.x - 1);
        EXPECT_LE(right(l), box.xMax() + 1);
    }
}

TEST_F(Layout, WrapsAtSpacesAndBreaksAtNewlines) {
    TextStyle s;
    s.size = 20;
    TextLayout one =
        layoutText(*font, "Elliminate the Attackers before the deal is done", s, {0, 0, 10000, 100});
    EXPECT_EQ(one.lineCount, 1);
    TextLayout wrapped =
        layoutText(*font, "Elliminate the Attackers before the deal is done", s, {0, 0, 200, 100});
    EXPECT_GT(wrapped.lineCount, 1);
    EXPECT_LE(wrapped.extent.width, 200.f);
    // Spaces produce no quads, so breaking a line at one leaves the count alone.
    EXPECT_EQ(wrapped.quads.size(), one.quads.size()) << "no glyph lost or added by wrapping";
    s.wrap = false;
    EXPECT_EQ(
        layoutText(*font, "Elliminate the Attackers before the deal is done", s, {0, 0, 200, 100}).lineCount,
        1);
    // Newlines break lines even with wrapping off, and the empty line between "two" and "four"
    // counts.
    EXPECT_EQ(layoutText(*font, "one\ntwo\n\nfour", s, {0, 0, 500, 100}).lineCount, 4);
    // A word wider than the box is cut rather than lost.
    s.wrap = true;
    // Twenty letters without a space to break at, so the word has to be split between letters.
    TextLayout longWord = layoutText(*font, "Wwwwwwwwwwwwwwwwwwww", s, {0, 0, 60, 100});
    EXPECT_GT(longWord.lineCount, 2);
    EXPECT_EQ(longWord.quads.size(), 20u);
}

TEST_F(Layout, RichTextColoursItsGlyphsAndHidesItsTags) {
    TextStyle s;
    s.size = 18;
    TextLayout l = layoutText(*font, "Shoot the <color=#00ffffff>Man</color> now", s, {0, 0, 1000, 50});
    int cyan = 0, white = 0;
    // The conditional yields one of the two counters itself, which is then incremented; any colour
    // but cyan counts as white.
    for (auto& q : l.quads) (q.color == kCyan ? cyan : white)++;
    EXPECT_EQ(cyan, 3);
    EXPECT_EQ(white, 11);  // "Shoot the " and " now" without spaces
    // Now the tags are laid out as ordinary characters, so there are more glyphs than the 3 + 11
    // above.
    s.richText = false;
    EXPECT_GT(
        layoutText(*font, "Shoot the <color=#00ffffff>Man</color> now", s, {0, 0, 1000, 50}).quads.size(),
        14u);
}

TEST_F(Layout, AtlasGrowsWithoutMovingGlyphs) {
    // A copy, so it keeps the coordinates from before the atlas grew.
    const Font::Glyph first = font->glyph(U'A', 16);
    int w0 = font->atlasWidth();
    // 30 sizes of 26 letters, 780 glyphs, force the atlas to grow.
    for (int px = 20; px < 200; px += 6)
        for (char32_t c = U'A'; c <= U'Z'; ++c) font->glyph(c, px);
    EXPECT_GT(font->atlasWidth(), w0);
    const Font::Glyph& again = font->glyph(U'A', 16);
    EXPECT_EQ(again.atlasX, first.atlasX);
    EXPECT_EQ(again.atlasY, first.atlasY);
    // Its pixels are still there.
    int ink = 0;
    // Pixels are stored row by row, so the stride must be the present atlas width; w0 would
    // address the wrong rows.
    for (int y = 0; y < again.atlasH; ++y)
        for (int x = 0; x < again.atlasW; ++x)
            ink += font->atlasPixels()[size_t(again.atlasY + y) * size_t(font->atlasWidth()) +
                                       size_t(again.atlasX + x)] > 0;
    EXPECT_GT(ink, 10);
    // A character missing from the font shows as the replacement glyph rather than nothing.
    EXPECT_GT(font->glyph(0x10FFFD, 16).atlasW, 0);
}

TEST(Fonts, MissingFileGivesNoFont) {
    EXPECT_EQ(Font::load("/no/such/font.ttf"), nullptr);
    // A plain text file where it exists: being readable is not enough to be a font.
    EXPECT_EQ(Font::load("/etc/hostname"), nullptr);
}

TEST(Overlay, CanvasScaleFollowsTheReferenceResolution) {
    struct Case {
        float sw, sh, match, want;
    };
    // At 3840 by 1080 the width ratio is 2 and the height ratio 1. A match of 0 takes the width, 1
    // the height, and 0.5 their geometric mean, 1.414, not the plain average of 1.5.
    for (const Case& c : {Case{1920, 1080, 0, 1}, Case{960, 540, 0.5f, 0.5f}, Case{3840, 1080, 0, 2},
                          Case{3840, 1080, 1, 1}, Case{3840, 1080, 0.5f, std::sqrt(2.f)}})
        EXPECT_NEAR(canvasScaleFactor(c.sw, c.sh, 1920, 1080, c.match), c.want, 1e-4f) << c.sw << "x" << c.sh;
    // A screen without width gives scale 1 instead of 0.
    EXPECT_FLOAT_EQ(canvasScaleFactor(0, 1080, 1920, 1080, 0), 1.f);
}

TEST(Overlay, UiPassesRunInOrderAndCanBeRemoved) {
    std::vector<int> order;
    // Registered first but with the higher order number, so registration order alone would fail
    // the test. Both passes capture order by reference and must be gone before it is.
    int late = addUiPass([&](Overlay&, const OverlayFrame&) { order.push_back(2); }, 10);
    int early = addUiPass(
        [&](Overlay& o, const OverlayFrame& f) {
            order.push_back(1);
            o.fillRect({0, 0, float(f.width), 10}, Color::black());
        },
        -5);
    Overlay o;
    runUiPasses(o, {800, 600});
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ASSERT_EQ(o.commands().size(), 1u);
    EXPECT_EQ(std::get<Overlay::FillRect>(o.commands()[0]).rect.width, 800.f);
    removeUiPass(early);
    removeUiPass(late);
    order.clear();
    runUiPasses(o, {800, 600});
    EXPECT_TRUE(order.empty());
}

}  // namespace
