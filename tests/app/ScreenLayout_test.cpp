// Every screen of the game laid out around its ads, on phones and tablets: played through from the
// menu to a mission's outcome with the ad networks filling every request, each screen's buttons,
// sliders, texts and key pictures lie on the screen, clear of every ad that screen can show (and of
// every banner actually showing), and a tap on a button's middle reaches that button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/adview/AdSpots.h"
#include "platform/adview/HouseAds.h"
#include "platform/core/Engine.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepClear.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "support/ScenarioFixture.h"

namespace {

using eng::adview::AdFormat;
using eng::ui::Rect;

struct Screen {
    const char* name;
    int width, height;
    float density;  // pixels per dp; 0: as the game derives it from the screen's shape
};

// 16:9, a modern phone's 19.5:9 (and the 20:9 2400 x 1080 at its own density), and 4:3 tablets, each
// at a small and a large size.
const Screen kScreens[] = {
    {"Wide1280x720", 1280, 720, 0},
    {"Wide1920x1080", 1920, 1080, 0},
    {"Phone1560x720", 1560, 720, 0},
    {"Phone2340x1080", 2340, 1080, 0},
    {"Phone2400x1080At2_75", 2400, 1080, 2.75f},
    {"Tablet1024x768", 1024, 768, 0},
    {"Tablet2048x1536", 2048, 1536, 0},
};

// The ads a screen can show, by the calls its flow makes.
enum : unsigned { kBanner = 1, kRect = 2, kAdaptive = 4 };

class ScreenLayout : public testsupport::ScenarioTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void configure(eng::RuntimeOptions& o) override {
        o.screenWidth = float(GetParam().width);
        o.screenHeight = float(GetParam().height);
        o.screenDensity = GetParam().density;
    }
    void TearDown() override {
        ScenarioTest::TearDown();
        eng::ui::setScreenSize({1920, 1080});
    }

    void steps(const char* text) {
        const int rc = run(text);
        auto errors = linesWith("error");
        ASSERT_EQ(rc, 0) << (errors.empty() ? std::string("no error line") : errors.back().dump());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame();
    }
    // Closes the full-screen ads the last steps opened (an interstitial at a screen change).
    void closeAds() {
        frames(2);
        while (rt->sdk().closeFullScreenAd()) frames(2);
        frames(2);
    }

    eng::GameObject* find(const std::string& name) {
        eng::GameObject* found = nullptr;
        rt->engine().forEachObject([&](eng::GameObject& o) {
            if (!found && o.name == name && o.activeInHierarchy()) found = &o;
        });
        return found;
    }

    // Where the ads of `ads` go on this screen, and every banner that shows now.
    std::vector<std::pair<std::string, Rect>> adRects(unsigned ads, std::vector<std::string>& problems) {
        const eng::Vec2 screen = eng::ui::screenSize();
        const auto metrics = rt->sdk().primary().screen();
        std::vector<std::pair<std::string, Rect>> out;
        const std::pair<unsigned, eng::adview::AdSpot> spots[] = {
            {kBanner, {AdFormat::Banner, eng::sdk::AdPosition::TopRight}},
            {kRect, {AdFormat::MediumRectangle, eng::sdk::AdPosition::TopRight}},
            {kAdaptive, {AdFormat::Adaptive, eng::sdk::AdPosition::Bottom}},
        };
        for (const auto& [bit, spot] : spots)
            if (ads & bit)
                out.push_back({std::string(eng::sdk::bannerFormat(eng::adview::adSize(spot.format, metrics))),
                               eng::adview::spotRect(spot, screen, metrics)});
        const float px = eng::adview::pixelsPerDp(screen, metrics);
        for (const auto& b : rt->sdk().visibleBanners()) {
            const auto r = eng::adview::bannerRect(b.size, b.position, screen, px);
            const std::string format(eng::sdk::bannerFormat(b.size));
            const unsigned bit = format == "rect" ? kRect : format == "adaptive" ? kAdaptive : kBanner;
            if (!(ads & bit)) problems.push_back("a " + format + " shows that the screen does not expect");
            out.push_back({format + " showing", {r.x, r.y, r.width, r.height}});
        }
        return out;
    }

    // Where a text's letters are drawn: laid out in its box as the window lays it out.
    static Rect inkOf(const eng::ui::Text& t, const Rect& box) {
        auto font = eng::render::Font::defaultFont();
        if (!font || t.text.empty()) return box;
        eng::render::TextStyle st;
        st.size = t.fontSize * std::fabs(eng::ui::frameOf(t.gameObject(), eng::ui::screenSize()).sy);
        st.alignment = eng::render::TextAnchor(int(t.alignment));
        const auto ink =
            eng::render::layoutText(*font, t.text, st, {box.x, box.y, box.width, box.height}).extent;
        return {ink.x, ink.y, ink.width, ink.height};
    }

    // What is wrong on the screen under `roots` (their active objects) with `ads` up.
    std::vector<std::string> problems(const std::vector<std::string>& roots, unsigned ads) {
        std::vector<std::string> out;
        const auto rects = adRects(ads, out);
        const eng::Vec2 screen = eng::ui::screenSize();
        const Rect whole{0, 0, screen.x, screen.y};
        // A widget wholly off the screen is hidden there (the closed side menu's); one partly off
        // is cut.
        auto look = [&](const std::string& what, const Rect& r) {
            if (r.width <= 0 || r.height <= 0 || !eng::ui::overlaps(r, whole)) return;
            if (r.x < -1 || r.y < -1 || r.x + r.width > screen.x + 1 || r.y + r.height > screen.y + 1)
                out.push_back(what + " is partly off the screen");
            for (const auto& [ad, a] : rects)
                if (eng::ui::overlaps(r, a)) out.push_back(what + " is under the " + ad);
        };
        for (const auto& rootName : roots) {
            eng::GameObject* root = find(rootName);
            if (!root) {
                out.push_back("no active " + rootName);
                continue;
            }
            std::vector<eng::GameObject*> todo{root};
            while (!todo.empty()) {
                eng::GameObject* go = todo.back();
                todo.pop_back();
                if (!go->activeInHierarchy()) continue;
                for (int i = 0; i < go->transform().childCount(); ++i)
                    todo.push_back(&go->transform().child(i)->gameObject());
                const Rect r = eng::ui::screenRectOf(*go, screen);
                if (auto* s = go->GetComponent<eng::ui::Selectable>(); s && s->enabled()) {
                    look(go->name, r);
                    auto* b = dynamic_cast<eng::ui::Button*>(s);
                    if (b && b->interactable) {
                        const eng::ui::Selectable* hit = eng::ui::hitTest(r.center());
                        if (hit != s)
                            out.push_back(go->name + ": a tap on its middle reaches " +
                                          (hit ? hit->gameObject().name : std::string("nothing")));
                    }
                }
                if (auto* t = go->GetComponent<eng::ui::Text>(); t && t->enabled() && !t->text.empty())
                    look("the text \"" + t->text + "\" (" + go->name + ")", inkOf(*t, r));
                if (auto* img = go->GetComponent<eng::ui::Image>();
                    img && img->enabled() && (go->name == "MiniMap" || go->name == "targetImage"))
                    look(go->name, r);
            }
        }
        return out;
    }

    void expectClear(const char* screenName, const std::vector<std::string>& roots, unsigned ads) {
        const auto found = problems(roots, ads);
        std::string all;
        for (const auto& p : found) all += "\n  " + p;
        EXPECT_TRUE(found.empty()) << screenName << " at " << GetParam().name << ":" << all;
    }
};

TEST_P(ScreenLayout, MenuScreensAndDialogsKeepClearOfTheirAds) {
    // Two loads, so the menu's first show finds the banners already loaded, as after the start-up.
    steps(R"([
        {"pref": {"key": "privacy", "int": 1}},
        {"pref": {"key": "TotalCash", "int": 2500}},
        {"pref": {"key": "UnlockLevelMode2", "int": 12}},
        {"load": "MainMenu"}, {"wait": 2.0}, {"load": "MainMenu"}, {"wait": 1.0}])");
    ASSERT_FALSE(rt->sdk().visibleBanners().empty()) << "the banners show on the menu";
    expectClear("main menu", {"MainPanel"}, kBanner | kAdaptive);
    steps(R"([{"press": "SideMenuToggle"}, {"wait": 0.5}])");
    expectClear("main menu, side menu out", {"MainPanel"}, kBanner | kAdaptive);
    EXPECT_GT(eng::ui::screenRectOf(*find("ShareButton"), eng::ui::screenSize()).x, 0) << "out on the screen";
    steps(R"([{"press": "SideMenuToggle"}, {"wait": 0.5}])");

    struct Dialog {
        const char* open;
        const char* panel;
        const char* close;
        unsigned ads;
    };
    const Dialog dialogs[] = {
        {"SettingsButton", "SettingsPanel", "SettingsCloseButton", kRect | kAdaptive},
        {"ExitButton", "ExitDialog", "ExitNoButton", kRect | kAdaptive},
        {"SaleButton", "SaleDialog", "SaleCloseButton", kBanner | kAdaptive},
        {"MainCoinsPlus", "StorePanel", "StoreCloseButton", kBanner | kAdaptive},
    };
    for (const auto& d : dialogs) {
        steps(("[{\"press\": \"" + std::string(d.open) + "\"}, {\"wait\": 1.0}]").c_str());
        expectClear(d.panel, {d.panel}, d.ads);
        steps(("[{\"press\": \"" + std::string(d.close) + "\"}, {\"wait\": 0.3}]").c_str());
    }

    steps(R"([{"press": "PlayButton"}])");
    closeAds();
    steps(R"([{"press": "Mode2Card"}, {"wait": 0.5}])");
    expectClear("mode panel", {"ModePanel"}, kBanner | kAdaptive);
    steps(R"([{"press": "ModeSelectButton"}])");
    closeAds();
    steps(R"([{"press": "Level3Button"}, {"wait": 0.5}])");
    expectClear("level list", {"LevelPanel"}, kBanner | kAdaptive);
    steps(R"([{"press": "LevelPlayButton"}, {"wait": 0.5}])");
    expectClear("weapon panel, owned", {"WeaponPanel"}, kBanner | kAdaptive);
    steps(R"([{"press": "NextWeaponButton"}, {"wait": 0.5}])");
    expectClear("weapon panel, for sale", {"WeaponPanel"}, kBanner | kAdaptive);
    steps(R"([{"press": "BuyButton"}, {"frames": 2}])");
    expectClear("weapon panel, bought", {"WeaponPanel"}, kBanner | kAdaptive);
    steps(R"([{"press": "WeaponSelectButton"}, {"frames": 2}])");
    expectClear("loading the mission", {"LoadingOverlay"}, kBanner | kAdaptive);
}

TEST_P(ScreenLayout, MissionScreensKeepClearOfTheirAds) {
    // The first mission of the snow mode (its tutorial and its two targets) after the menu.
    steps(R"([
        {"pref": {"key": "battlemode", "int": 1}},
        {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode1"}},
        {"pref": {"key": "UnlockCurrentLevelString", "string": "Mode1CurrentLevel"}},
        {"load": "MainMenu"}, {"wait": 2.0}, {"load": "Snow GP"}, {"wait": 1.0}])");
    expectClear("cutscene", {"mission_details"}, kBanner);
    steps(R"([{"wait": 3.2}])");
    expectClear("mission dialog", {"MissionDiag"}, kBanner);
    // The briefing types itself out before its OK shows, and so does the tutorial's hint.
    steps(R"([{"wait": 2.5}, {"press": "OkButton"}, {"wait": 0.5}])");
    expectClear("tutorial", {"tutorial_ob"}, kBanner);
    steps(R"([{"wait": 1.5}, {"press": "TutorialGotIt"}, {"wait": 1.5}])");
    expectClear("mission HUD", {"gamePlayUI"}, kBanner);

    steps(R"([{"press": "SceneEventButton"}])");
    closeAds();
    expectClear("pause", {"pausePanel"}, kRect | kAdaptive);
    steps(R"([{"press": "PauseSettingsButton"}, {"frames": 2}])");
    expectClear("mission settings", {"settingPanel"}, kRect | kAdaptive);
    steps(R"([{"press": "CloseSettingButton"}, {"press": "ResumeButton"}, {"wait": 0.5}])");

    steps(R"([{"kill": {"enemy": "nearest", "headshot": true}}, {"wait": 0.5},
              {"kill": {"enemy": "nearest", "headshot": false}}, {"wait": 2.5}])");
    closeAds();
    steps(R"([{"wait": 4.0}])");
    expectClear("level complete", {"LevelComplete"}, kRect | kAdaptive);
}

TEST_P(ScreenLayout, CityOutcomesAndTheTimedHudKeepClearOfTheirAds) {
    // A city win shows its effect while the banner is still up; a passer-by shot fails the next one.
    steps(R"([
        {"pref": {"key": "battlemode", "int": 2}},
        {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode2"}},
        {"pref": {"key": "UnlockCurrentLevelString", "string": "Mode2CurrentLevel"}},
        {"load": "MainMenu"}, {"wait": 2.0}, {"load": "City GP"}, {"wait": 6.6},
        {"press": "OkButton"}, {"wait": 1.5}, {"press": "TutorialGotIt"}, {"wait": 1.0},
        {"kill": {"enemy": "nearest", "headshot": true}}, {"wait": 3.5}])");
    expectClear("win effect", {"CanvasWinEffect", "LevelComplete"}, kBanner | kRect | kAdaptive);
    steps(R"([{"wait": 3.0}])");
    closeAds();
    expectClear("city level complete", {"LevelComplete"}, kRect | kAdaptive);

    steps(R"([{"load": "City GP"}, {"wait": 6.6}, {"press": "OkButton"}, {"wait": 1.0},
              {"kill": {"enemy": "public", "headshot": false}}])");
    closeAds();
    expectClear("level failed", {"levelFailPanel"}, kRect | kAdaptive);

    steps(R"([
        {"pref": {"key": "battlemode", "int": 3}},
        {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode3"}},
        {"pref": {"key": "UnlockCurrentLevelString", "string": "Mode3CurrentLevel"}},
        {"pref": {"key": "Mode3CurrentLevel", "int": 3}},
        {"load": "City GP New"}, {"wait": 19.0}, {"press": "OkButton"}, {"wait": 1.5}])");
    expectClear("timed mission HUD", {"gamePlayUI"}, kBanner);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });

}  // namespace
