// Widgets laid out around areas drawn over the UI: the free rectangles, and the three ways a
// widget keeps clear (fill the free part, fit a dialog into it, shift a single widget).
#include "platform/ui/KeepClear.h"

#include <algorithm>

#include "UiFixture.h"

namespace uitest {
namespace {

std::string str(const Rect& r) {
    return "{" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + "," +
           std::to_string(int(r.width)) + "," + std::to_string(int(r.height)) + "}";
}
std::string str(std::vector<Rect> rs) {
    std::sort(rs.begin(), rs.end(), [](const Rect& a, const Rect& b) {
        return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
    });
    std::string s;
    for (const auto& r : rs) s += str(r);
    return s;
}

// A 320x50 banner at the top-right corner, a 300x250 rectangle there, and a full-width strip along
// the bottom, on a 1280x720 screen at 2 pixels per dp.
constexpr Rect kBanner{640, 620, 640, 100};
constexpr Rect kRectangle{680, 220, 600, 500};
constexpr Rect kStrip{0, 0, 1280, 108};

TEST(FreeRects, AreTheLargestRectanglesTheAreasLeave) {
    struct Case {
        const char* what;
        std::vector<Rect> blocked;
        std::vector<Rect> expected;
    };
    const Case cases[] = {
        {"nothing in the way", {}, {{0, 0, 1280, 720}}},
        {"a corner", {kBanner}, {{0, 0, 1280, 620}, {0, 0, 640, 720}}},
        {"a corner and a strip", {kBanner, kStrip}, {{0, 108, 1280, 512}, {0, 108, 640, 612}}},
        {"the rectangle and the strip", {kRectangle, kStrip}, {{0, 108, 1280, 112}, {0, 108, 680, 612}}},
        {"an area sticking out of the bounds", {{-50, 600, 2000, 500}}, {{0, 0, 1280, 600}}},
        {"the whole screen", {{0, 0, 1280, 720}}, {}},
        {"touching edges leave no sliver", {{0, 0, 640, 720}, {640, 0, 640, 720}}, {}},
    };
    std::vector<Rect> out;
    for (const auto& c : cases) {
        freeRects({0, 0, 1280, 720}, c.blocked, out);
        EXPECT_EQ(str(out), str(c.expected)) << c.what;
    }
}

class KeepClearTest : public UiTest {
  protected:
    // A widget laid out around `areas`, at (x, y) w by h from the canvas's bottom-left corner.
    KeepClear& keepClear(KeepClear::Mode mode, std::vector<Rect> areas, float x, float y, float w, float h) {
        auto& go = widget(root, "widget", x, y, w, h);
        auto& k = go.AddComponent<KeepClear>();
        k.mode = mode;
        k.margin = 0;
        k.areas = [this, areas](Vec2, std::vector<Rect>& out) {
            if (areasOn) out.insert(out.end(), areas.begin(), areas.end());
        };
        return k;
    }
    Rect rectOf(const KeepClear& k) { return screenRectOf(k.gameObject(), {1280, 720}); }

    GameObject& root = canvas("root");
    bool areasOn = true;
};

TEST_F(KeepClearTest, FillTakesTheFreePartTheContentIsLargestIn) {
    struct Case {
        const char* what;
        std::vector<Rect> areas;
        Vec2 minSize;
        Rect expected;
        float scale;
    };
    const Case cases[] = {
        {"the band below a corner, where a wide screen fits",
         {kBanner, kStrip},
         {1000, 480},
         {0, 108, 1280, 512},
         1},
        {"the band, scaled to its height", {kBanner, kStrip}, {1000, 640}, {0, 108, 1280, 512}, 0.8f},
        {"the column beside the rectangle for a tall dialog",
         {kRectangle, kStrip},
         {600, 500},
         {0, 108, 680, 612},
         1},
        {"no areas: the whole parent", {}, {1000, 480}, {0, 0, 1280, 720}, 1},
    };
    for (const auto& c : cases) {
        auto& k = keepClear(KeepClear::Mode::Fill, c.areas, 640, 360, 1280, 720);
        k.minSize = c.minSize;
        k.layout({1280, 720});
        EXPECT_EQ(str(rectOf(k)), str(c.expected)) << c.what;
        EXPECT_NEAR(k.scale(), c.scale, 1e-4f) << c.what;
        // Children lay out in the content's own units, so an anchored corner lands in the free part.
        auto& corner = engine.createObject("corner", &k.transform());
        auto& p = corner.AddComponent<RectPlacement>();
        p.anchorMin = p.anchorMax = p.pivot = {1, 1};
        p.sizeDelta = {100, 50};
        const Rect r = screenRectOf(corner, {1280, 720});
        EXPECT_NEAR(r.x + r.width, c.expected.x + c.expected.width, 0.01f) << c.what;
        EXPECT_NEAR(r.y + r.height, c.expected.y + c.expected.height, 0.01f) << c.what;
        EXPECT_NEAR(r.width, 100 * c.scale, 0.01f) << c.what;
    }
}

TEST_F(KeepClearTest, FitMovesADialogIntoTheNearestFreePartAndScalesItOnlyWhenItMust) {
    struct Case {
        const char* what;
        std::vector<Rect> areas;
        Rect expected;
    };
    // An 860x480 dialog in the middle of the screen.
    const Case cases[] = {
        {"clear already: stays", {kBanner}, {210, 120, 860, 480}},
        {"under the rectangle: beside it, narrowed to the column",
         {kRectangle, kStrip},
         {0, 170.25f, 680, 379.5f}},
        {"over a strip: just above it", {{0, 0, 1280, 200}}, {210, 200, 860, 480}},
    };
    for (const auto& c : cases) {
        auto& k = keepClear(KeepClear::Mode::Fit, c.areas, 640, 360, 860, 480);
        k.layout({1280, 720});
        const Rect r = rectOf(k);
        EXPECT_NEAR(r.x, c.expected.x, 0.5f) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 0.5f) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 0.5f) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 0.5f) << c.what;
        for (const auto& a : c.areas) EXPECT_FALSE(overlaps(r, a)) << c.what;
    }
}

TEST_F(KeepClearTest, ShiftMovesAWidgetTheLeastWayOutAndStaysInItsParent) {
    struct Case {
        const char* what;
        std::vector<Rect> areas;
        Vec2 at;
        Rect expected;
    };
    const Case cases[] = {
        {"a corner button under the banner: just below it", {kBanner}, {1230, 680}, {1195, 550, 70, 70}},
        {"a bottom button over the strip: just above it", {kStrip}, {640, 40}, {605, 108, 70, 70}},
        {"at the edge of a tall area: to its side, not off the screen",
         {{1100, 0, 180, 720}},
         {1200, 360},
         {1030, 325, 70, 70}},
        {"clear already: stays", {kBanner}, {100, 680}, {65, 645, 70, 70}},
    };
    for (const auto& c : cases) {
        auto& k = keepClear(KeepClear::Mode::Shift, c.areas, c.at.x, c.at.y, 70, 70);
        k.layout({1280, 720});
        EXPECT_EQ(str(rectOf(k)), str(c.expected)) << c.what;
    }
}

TEST_F(KeepClearTest, FollowsTheAreasAndTheScreenAndReturnsToTheDesignWhenTheyGo) {
    auto& k = keepClear(KeepClear::Mode::Shift, {}, 1230, 680, 70, 70);
    k.margin = 10;
    // A banner of 640x100 screen pixels at the top-right corner, whatever the screen.
    k.areas = [this](Vec2 screen, std::vector<Rect>& out) {
        if (areasOn) out.push_back({screen.x - 640, screen.y - 100, 640, 100});
    };
    k.layout({1280, 720});
    EXPECT_EQ(str(rectOf(k)), str({1195, 540, 70, 70})) << "below the banner, with the margin";
    areasOn = false;
    k.layout({1280, 720});
    EXPECT_EQ(str(rectOf(k)), str({1195, 645, 70, 70})) << "the design again";

    // Laid out each frame while active: on a screen 1.5 times larger the widget is 105 pixels and
    // the margin 15.
    areasOn = true;
    setScreenSize({1920, 1080});
    engine.step(1.f / 60);
    const Rect r = screenRectOf(k.gameObject(), {1920, 1080});
    EXPECT_NEAR(r.height, 105, 0.01f);
    EXPECT_NEAR(r.y + r.height, 980 - 15, 0.01f);
}

}  // namespace
}  // namespace uitest
