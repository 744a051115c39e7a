// The menus as laid out for the screen: every button a screen shows lies on the screen and a tap on
// its centre reaches it, not a neighbour or a panel drawn over it.
#include "MenuFixture.h"
#include "frontend/MenuController.h"
#include "frontend/Modeselection.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/RectPlacement.h"

namespace {

using fetest::SceneTest;

class LayoutTest : public SceneTest {
  protected:
    // Problems with the buttons shown now, under `root` when given (an open dialog).
    std::vector<std::string> problems(eng::GameObject* root = nullptr) {
        std::vector<std::string> out;
        const eng::Vec2 screen = eng::ui::screenSize();
        for (auto* b : e.findObjectsOfType<eng::ui::Button>()) {
            if (!b->enabled() || !b->interactable) continue;
            if (root && !b->transform().isChildOf(root->transform())) continue;
            const auto r = eng::ui::screenRectOf(b->gameObject(), screen);
            const std::string& n = b->gameObject().name;
            if (r.x < 0 || r.y < 0 || r.x + r.width > screen.x || r.y + r.height > screen.y)
                out.push_back(n + " is off the screen");
            auto* hit = eng::ui::hitTest(r.center());
            if (hit != b)
                out.push_back(n + ": a tap on its centre reaches " +
                              (hit ? hit->gameObject().name : "nothing"));
        }
        return out;
    }

    // The screen rect of an object.
    eng::ui::Rect rectOf(const std::string& name) {
        return eng::ui::screenRectOf(obj(name), eng::ui::screenSize());
    }
    // Where a label's letters are drawn: its text laid out in its box as the window lays it out.
    eng::ui::Rect inkOf(const std::string& name) {
        const auto& t = *obj(name).GetComponent<eng::ui::Text>();
        const auto box = rectOf(name);
        auto font = eng::render::Font::defaultFont();
        if (!font) throw std::runtime_error("no UI font");
        eng::render::TextStyle st;
        st.size = t.fontSize;  // the screen is the reference size here
        st.alignment = eng::render::TextAnchor(int(t.alignment));
        const auto ink =
            eng::render::layoutText(*font, t.text, st, {box.x, box.y, box.width, box.height}).extent;
        return {ink.x, box.y, ink.width, box.height};
    }
    static bool overlap(const eng::ui::Rect& a, const eng::ui::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

// Fixed things the screens once got wrong: a closed side menu that left slivers of its buttons on
// the screen, a button over the end of the level list's title, and a header indented from the
// text it heads.
TEST_F(LayoutTest, NothingPeeksOutOrCoversALabel) {
    struct ReferenceScreen {
        ReferenceScreen() { eng::ui::setScreenSize({1280, 720}); }
        ~ReferenceScreen() { eng::ui::setScreenSize({1920, 1080}); }
    } screen;
    load("MainMenu");
    for (const char* b : {"RateButton", "MoreGamesButton", "ShareButton"}) {
        const auto r = rectOf(b);
        EXPECT_LE(r.x + r.width, 0) << b << " shows while the side menu is closed";
    }

    // The level list as the player reaches it; the three modes' unlock-all buttons share one place.
    press("PlayButton");
    press("Mode1Card");
    press("ModeSelectButton");
    run(0.5f);
    press("Level1Button");
    const auto title = inkOf("LevelsTitle");
    int unlocks = 0;
    for (const char* b : {"UnlockSnowLevelsButton", "UnlockCityLevelsButton", "UnlockNewCityLevelsButton",
                          "LevelBackButton"}) {
        if (!active(b)) continue;
        unlocks += std::string_view(b).starts_with("Unlock");
        EXPECT_FALSE(overlap(title, rectOf(b))) << b << " covers the title";
    }
    EXPECT_EQ(unlocks, 1);
    ASSERT_FALSE(textOf("MissionText").empty());
    EXPECT_NEAR(inkOf("MissionHeader").x, inkOf("MissionText").x, 2);
}

TEST_F(LayoutTest, StartupScreens) {
    load("Startup");
    run(7.1f);
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(LayoutTest, EveryMenuScreenAndDialog) {
    load("MainMenu");
    auto& menu = comp<game::MenuController>();
    // The closed side menu rests off the left edge; its tab is what the player sees.
    press("SideMenuToggle");
    run(0.5f);
    EXPECT_EQ(problems(), std::vector<std::string>{}) << "side menu out";
    for (const char* dialog : {"SettingsPanel", "StorePanel", "ExitDialog", "SaleDialog"}) {
        obj(dialog).SetActive(true);
        run(1);  // the dialogs that slide in have arrived
        EXPECT_EQ(problems(&obj(dialog)), std::vector<std::string>{}) << dialog;
        obj(dialog).SetActive(false);
    }
    menu.SetScreens(1);
    comp<game::Modeselection>().selectMode(2);
    run(0.3f);
    EXPECT_EQ(problems(), std::vector<std::string>{}) << "mode";
    prefs().setInt("UnlockLevelMode2", 39);
    comp<game::Modeselection>().UpdateSelectionPanelonModeSelected();
    menu.SetScreens(2);
    press("Level3Button");
    EXPECT_EQ(problems(), std::vector<std::string>{}) << "level";
    menu.SetScreens(3);
    frame();
    EXPECT_EQ(problems(), std::vector<std::string>{}) << "weapon, owned";
    press("NextWeaponButton");
    EXPECT_EQ(problems(), std::vector<std::string>{}) << "weapon, for sale";
}

}  // namespace
