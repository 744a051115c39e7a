#pragma once
// The pieces of the "MainMenu" scene that its builder files share.
#include "content/UiBuild.h"
#include "frontend/MenuController.h"

namespace game::menu {

struct Scene {
    eng::Engine& e;
    eng::GameObject& canvas;      // the four menu screens
    eng::GameObject& overlay;     // dialogs drawn over the screens
    eng::GameObject& controller;  // carries MenuController
    MenuController& menu;
    eng::GameObject& levelList;  // carries LevelSelection, always active
    eng::GameObject* storePanel = nullptr;
    eng::GameObject* settingsPanel = nullptr;
    eng::GameObject* exitDialog = nullptr;
    eng::GameObject* saleDialog = nullptr;
    eng::GameObject* loadingOverlay = nullptr;
    eng::ui::Text* levelsTitle = nullptr;  // the level panel's title
};

// The panels' order in MenuController.allScreens.
enum Screen { kMain = 0, kMode = 1, kLevel = 2, kWeapon = 3 };

// A cash label with a coin and a "+" that opens the coin store from panel `from`
// (0 main, 1 weapon, 2 level, 3 mode).
eng::ui::Text& cashBox(Scene& s, eng::GameObject& panel, const std::string& prefix, int from);
// One of the menu's four screens: it fills the screen clear of the banner and the adaptive banner
// (its widgets anchored to its edges), scaled down where that leaves less than `minSize`.
eng::GameObject& screenPanel(Scene& s, std::string name, eng::Vec2 minSize);
// A press that switches the menu to one of its screens.
void showScreen(Scene& s, eng::ui::Button& b, Screen screen);

// The dialogs first, so that the screens' buttons can open them.
void buildStorePanel(Scene& s);
void buildSettingsPanel(Scene& s);
void buildDialogs(Scene& s);
void buildLoadingOverlay(Scene& s);
eng::GameObject& buildMainPanel(Scene& s);
// The level panel before the mode panel, whose confirm button titles it and sets its buttons.
eng::GameObject& buildLevelPanel(Scene& s);
eng::GameObject& buildModePanel(Scene& s);
eng::GameObject& buildWeaponPanel(Scene& s);
// The level list's mission text types itself out at each pick.
void revealMissionTexts(Scene& s);
// The 3D backdrop and the weapon showroom (world objects).
void buildBackdrop(Scene& s, eng::GameObject& mainPanel);

}  // namespace game::menu
