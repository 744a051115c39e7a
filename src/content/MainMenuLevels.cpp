// The mode panel and the level panel of the main menu.
#include "content/MainMenuParts.h"
#include "frontend/LevelSelection.h"
#include "frontend/Modeselection.h"
#include "platform/tween/TweenPath.h"

namespace game::menu {
namespace {
using namespace ui;
using eng::ui::Alignment;

// Builds the mode and level panels of the main menu and ties their buttons to the components that
// act on them. Buttons name a component and its operation as strings, so those names must match
// exactly. Both panels work on the LevelSelection of s.levelList, which has to exist first.
// buildLevelPanel must run before buildModePanel, because it stores the title and the unlock-all
// buttons that the mode panel picks up. Most of the work is filling that component's lists, whose
// order is the order of the levels.
constexpr const char* kMenu = "MenuController";
constexpr const char* kLevels = "LevelSelection";
// Has to be a multiple of kPerGroup: the group count is a whole division, so 45 would still give
// four groups and 40 entries. Forty is also the largest count on the mode cards.
constexpr int kLevelEntries = 40;
constexpr int kPerGroup = 10;
}  // namespace

eng::GameObject& buildModePanel(Scene& s) {
    auto& panel = screenPanel(s, "ModePanel", {1100, 480});
    auto& ctl = panel.AddComponent<Modeselection>();
    text(panel, "ModeTitle", pinned(0.5f, 1, 0, -45, 600, 70), "SELECT MODE", 52);
    s.menu.modeTotalcash = &cashBox(s, panel, "Mode", 3);

    struct Card {
        const char* title;
        const char* art;
        const char* levels;
    };
    // Copies the pointer as it is now; a title built later would not reach the component.
    ctl.ModeLevelsTitle = s.levelsTitle;
    // The card names the mode by its number as well, as the level panel's title does.
    const Card cards[] = {{"SNOW", "mode_snow", "MODE 1 - 30 LEVELS"},
                          {"CITY", "mode_city", "MODE 2 - 40 LEVELS"},
                          {"NEW CITY", "mode_newcity", "MODE 3 - 20 LEVELS"}};
    // Cards are 350 apart and 290 wide, which leaves 60 between them.
    for (int i = 0; i < 3; ++i) {
        const std::string n = "Mode" + std::to_string(i + 1);
        auto& card =
            button(panel, n + "Card", at(-350.f + 350.f * i, 5, 290, 300), "mode_card", color::white);
        // Added first so that it takes child 0 and the highlight parts keep their places.
        image(card.gameObject(), "Art", at(0, 35, 262, 190), cards[i].art);
        // Children 1 and 2: the highlight of the picked card.
        auto& glow = image(card.gameObject(), "Glow", fill(), "card_glow", color::accent, 0.6f);
        // The glow covers the whole card, so it must let clicks through to the button beneath it.
        glow.raycastTarget = false;
        auto& tick = image(card.gameObject(), "Tick", pinned(1, 1, -30, -30, 48, 48), "tick", color::green);
        tick.raycastTarget = false;
        glow.gameObject().SetActive(false);
        tick.gameObject().SetActive(false);
        auto& title = image(card.gameObject(), n + "Title", pinned(0.5f, 0, 0, 62, 262, 50), "mode_title",
                            color::white);
        text(title.gameObject(), "Name", fill(), cards[i].title, 32);
        text(card.gameObject(), "LevelCount", pinned(0.5f, 0, 0, 22, 262, 32), cards[i].levels, 20);
        // Modes count from 1 here, while the levels on the other panel are passed from 0.
        onClick(card, panel, "Modeselection", "selectMode", i + 1);
        // The two lists run in step: index 0 in both belongs to mode 1.
        ctl.modes.push_back(&card.gameObject());
        ctl.modes_TitleImg.push_back(&title.gameObject());
    }

    auto& select = button(panel, "ModeSelectButton", pinned(0.5f, 0, 0, 45, 280, 72), "button", "SELECT",
                          color::green, 36);
    onClick(select, panel, "Modeselection", "UpdateSelectionPanelonModeSelected");
    // Only the confirmed mode's unlock-all button may show on the level panel.
    auto& list = *s.levelList.GetComponent<LevelSelection>();
    // Adds a click action for each button that hides it, ahead of the action that turns the right
    // one on. A reference that is still empty is skipped, and that button would then not be
    // hidden.
    for (const eng::ObjRef* b :
         {&list.unlocksnow_levelbtn, &list.unlockcity_levelbtn, &list.unlockcity_newlevelsbtn})
        if (*b) onClickShow(select, **b, false);
    onClick(select, s.levelList, kLevels, "activateUnlockLevelsButtons");
    onClick(select, s.controller, kMenu, "showInterstitialThanSecondaryad");
    showScreen(s, select, kLevel);
    // Starts hidden, as no mode is picked yet; the component gets the button so that it can
    // control it.
    select.gameObject().SetActive(false);
    ctl.selectButton = &select.gameObject();

    auto& back =
        button(panel, "ModeBackButton", pinned(0, 1, 80, -45, 110, 64), "button", "BACK", color::grey, 26);
    onClick(back, panel, "Modeselection", "reverseActiononBack");
    showScreen(s, back, kMain);
    auto& promo = button(panel, "PromoButton", pinned(0, 0, 110, 45, 180, 64), "button", "MORE GAMES",
                         color::accent, 22);
    onClick(promo, panel, "Modeselection", "adPressed");
    // Present on the panel for purchases the menu does not offer here.
    auto& unlockCity =
        button(panel, "UnlockCityModeButton", pinned(1, 0, -110, 45, 180, 64), "button", "UNLOCK CITY");
    auto& unlockSnow =
        button(panel, "UnlockSnowModeButton", pinned(1, 0, -300, 45, 180, 64), "button", "UNLOCK SNOW");
    // Hidden, yet still handed to the component below, so its references point at real objects.
    unlockCity.gameObject().SetActive(false);
    unlockSnow.gameObject().SetActive(false);
    ctl.Unlock_city_btn = &unlockCity.gameObject();
    ctl.Unlock_snow_btn = &unlockSnow.gameObject();
    return panel;
}

eng::GameObject& buildLevelPanel(Scene& s) {
    auto& panel = screenPanel(s, "LevelPanel", {1150, 490});
    auto& list = *s.levelList.GetComponent<LevelSelection>();
    auto& title = text(panel, "LevelsTitle", pinned(0.5f, 1, 0, -45, 520, 70), "Mode 1 Levels", 46);
    s.menu.levelSelectioncash = &cashBox(s, panel, "Level", 2);
    list.stars_lock_img = "stars_locked";
    list.stars_open_img = "stars_open";
    list.stars_done_img = "stars_done";

    // Four groups of ten entries, paged with the arrows; the first is shown.
    auto& grid = node(panel, "LevelGrid", at(0, 20, 860, 260));
    // Each group fills the same grid area, so only one may be active at a time.
    for (int g = 0; g < kLevelEntries / kPerGroup; ++g) {
        auto& group = node(grid, "LevelGroup" + std::to_string(g + 1), fill());
        // The paging list uses the record type Cars, so a group's label goes in CarName and its
        // node in Car. The second group is labelled "Levels 11-20".
        Cars rec;
        rec.CarName =
            "Levels " + std::to_string(g * kPerGroup + 1) + "-" + std::to_string(g * kPerGroup + kPerGroup);
        rec.Car = &group;
        list.myCars.push_back(rec);
        for (int k = 0; k < kPerGroup; ++k) {
            // Index of the level across all groups, from 0, while names and numbers shown are one
            // higher. Entry 3 of group 2 is index 23 and reads "Level24".
            const int i = g * kPerGroup + k;
            const std::string n = "Level" + std::to_string(i + 1);
            // Two rows of five, centred on the grid. For k = 7 the column is 2, so x is 0 and y is
            // -66.
            const float x = -340.f + 170.f * (k % 5), y = k < 5 ? 66.f : -66.f;
            auto& entry = node(group, n, at(x, y, 140, 120));
            auto& btn = button(entry, n + "Button", fill(), "level_button", color::white);
            // None of the pictures on the button take clicks, so a press anywhere on it reaches
            // the button.
            image(btn.gameObject(), "Frame", fill(), "level_frame", color::accent).raycastTarget = false;
            auto& badge =
                image(btn.gameObject(), "NewBadge", pinned(1, 1, -20, -20, 40, 40), "badge_new", color::red);
            badge.raycastTarget = false;
            text(btn.gameObject(), "Number", at(0, 12, 110, 60), std::to_string(i + 1), 44);
            // The selection marker is drawn over the number (the button's children keep their
            // order), so it is a green frame over the button's own and leaves the number clear.
            auto& marker = image(btn.gameObject(), "Selected", fill(), "level_frame", color::green);
            marker.raycastTarget = false;
            marker.gameObject().SetActive(false);
            image(btn.gameObject(), "Stars", pinned(0.5f, 0, 0, 20, 104, 28), "stars_locked").raycastTarget =
                false;
            // A gentle bob that the back button pauses.
            auto& bob = btn.gameObject().AddComponent<eng::tween::TweenPath>();
            // Relative, so each button moves 6 up from its own place and back instead of all going
            // to one point. With -1 loops it doesn't end. Only the button moves; the glow and the
            // path hang on the entry and stay still.
            bob.relative = true;
            bob.points = {{0, 6, 0}};
            bob.duration = 0.8f;
            bob.ease = eng::tween::Ease::InOutSine;
            bob.loopType = eng::tween::LoopType::PingPong;
            bob.loops = -1;
            bob.autoPlay = true;
            // Passes the index from 0, the same one that finds this entry in the lists below.
            onClick(btn, s.levelList, kLevels, "SetCurrentLevel", i);
            auto& glow = image(entry, "Glow", fill(), "level_glow", color::gold, 0.5f);
            glow.raycastTarget = false;
            glow.gameObject().SetActive(false);
            // The path into a level, from the one before it: shown once the level is open, so the
            // dots run up to the newest open level. A row's first level has none (rows wrap).
            const Place into = pinned(0, 0.5f, -15, 0, 30, 8);
            // Entries are 170 apart and 140 wide, and the 30 wide line, centred 15 left of the
            // entry, just fills that gap. A row's first entry gets an empty node instead of
            // nothing, which keeps dot_Lines at one item per level.
            eng::GameObject& dots =
                k % 5 == 0 ? node(entry, "Path", into)
                           : image(entry, "Path", into, "dot_line", color::white, 0.7f).gameObject();
            // The empty node has no Image, hence the check.
            if (auto* img = dots.GetComponent<eng::ui::Image>()) img->raycastTarget = false;
            // These three lists must grow together, since one level index is used for all of them.
            list.Levels.push_back(&entry);
            list.glow.push_back(&glow.gameObject());
            list.dot_Lines.push_back(&dots);
        }
        // Leaves the first group showing; it is also the first in myCars.
        if (g > 0) group.SetActive(false);
    }
    auto& prev = button(panel, "PrevGroupButton", at(-505, 20, 70, 110), "arrow_left", "<", color::grey, 48);
    onClick(prev, s.levelList, kLevels, "PrevGroup");
    auto& next = button(panel, "NextGroupButton", at(505, 20, 70, 110), "arrow_right", ">", color::grey, 48);
    onClick(next, s.levelList, kLevels, "NextGroup");

    auto& mission =
        image(panel, "MissionBox", pinned(0.5f, 0, -110, 60, 840, 104), "mission_box", color::panel, 0.9f);
    // The header starts where the mission text below it starts.
    text(mission.gameObject(), "MissionHeader", pinned(0, 1, 100, -18, 160, 26), "MISSION", 22,
         Alignment::MiddleLeft)
        .color = color::accent;
    // In a box 840 wide, a centred text 800 wide starts 20 from the left edge. The header is 160
    // wide and centred at 100, so it starts at 20 as well; change one and the other must follow.
    // The text is empty until a level's mission is put in.
    list.missionText =
        &text(mission.gameObject(), "MissionText", at(0, -12, 800, 70), "", 24, Alignment::MiddleLeft);
    auto& play = button(panel, "LevelPlayButton", pinned(1, 0, -130, 60, 200, 90), "button_big", "PLAY",
                        color::green, 40);
    onClick(play, s.levelList, kLevels, "logEventLevelOnLevelSelectbtn");
    showScreen(s, play, kWeapon);
    // Hidden at the start, like the mode panel's select button, and handed over the same way.
    play.gameObject().SetActive(false);
    list.seletbutton = &play.gameObject();

    // One unlock-all button per mode in the same place, beside the back button and clear of the
    // title; the level list shows the confirmed mode's.
    const char* unlockNames[] = {"UnlockSnowLevelsButton", "UnlockCityLevelsButton",
                                 "UnlockNewCityLevelsButton"};
    // The names, the operations and the buttons share one index, in the order snow, city, new
    // city.
    const char* unlockOps[] = {"Unlockall_snowlevels", "Unlockall_citylevels", "Unlockall_NewCitylevels"};
    eng::GameObject* unlock[3];
    for (int m = 0; m < 3; ++m) {
        auto& b = button(panel, unlockNames[m], pinned(0, 1, 265, -45, 210, 56), "button", "UNLOCK ALL",
                         color::gold, 26);
        onClick(b, s.levelList, kLevels, unlockOps[m]);
        b.gameObject().SetActive(false);
        unlock[m] = &b.gameObject();
    }
    // Stored on the component, where buildModePanel finds them to hide them when a mode is
    // confirmed.
    list.unlocksnow_levelbtn = unlock[0];
    list.unlockcity_levelbtn = unlock[1];
    list.unlockcity_newlevelsbtn = unlock[2];

    auto& back =
        button(panel, "LevelBackButton", pinned(0, 1, 80, -45, 110, 64), "button", "BACK", color::grey, 26);
    onClick(back, s.levelList, kLevels, "backbtnPressed");
    showScreen(s, back, kMode);

    auto& missionDiag =
        image(panel, "MissionDialog", at(0, 0, 700, 400), "dialog", color::panel).gameObject();
    missionDiag.SetActive(false);
    list.Missiondiag = &missionDiag;
    list.loadingBar = s.loadingOverlay;
    // The spinner is a child of the shared overlay and not of this panel, so it doesn't depend on
    // the panel being shown. The overlay must exist already, as it is dereferenced here.
    list.loadingImg =
        &image(*s.loadingOverlay, "LoadingSpinner", at(0, -80, 90, 90), "spinner", color::accent);

    // Published for buildModePanel, which passes it on to Modeselection.
    s.levelsTitle = &title;
    return panel;
}

}  // namespace game::menu
