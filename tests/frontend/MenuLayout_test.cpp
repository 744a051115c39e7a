// The menus as laid out for the screen: every button a screen shows lies on the screen and a tap on
// its centre reaches it, not a neighbour or a panel drawn over it.
#include "MenuFixture.h"
#include "frontend/MenuController.h"
#include "frontend/Modeselection.h"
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
};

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
