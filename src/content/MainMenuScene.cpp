/*
 * Builds the main menu scene: one object for the controller, one for the level list, a canvas for
 * the four screens and another for the dialogs. The builders share one Scene, each leaving there
 * the panels that later ones open, so their order matters: the dialogs come before the screens
 * whose buttons show them. A press either shows or hides a panel directly, or calls an operation
 * on a component by its name. Labels, sliders and panels that the controller updates are handed to
 * it as pointers while the widgets are built.
 */
#include "ads/AdManager.h"
#include "ads/AdSdkController.h"
#include "content/MainMenuParts.h"
#include "content/SceneSounds.h"
#include "content/Scenes.h"
#include "content/ScreenAds.h"
#include "content/ScreenViews.h"
#include "content/Showroom.h"
#include "frontend/LevelSelection.h"
#include "frontend/Links.h"
#include "frontend/ShareAppLink.h"
#include "frontend/menupanel.h"
#include "frontend/slidein.h"
#include "media/sound/Sounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/TweenPath.h"

namespace game {
namespace menu {
namespace {
using namespace ui;
using eng::ui::Alignment;

// These are references, so the audio sources further down point at the shared clips in `sounds`
// and not at copies.
const eng::audio::AudioClip& kMenuMusic = sounds::kMenuMusic;
const eng::audio::AudioClip& kClick = sounds::kClick;

// Operations are bound by component and method name as text, so renaming a method in
// MenuController also means changing the strings here; the compiler won't notice a mismatch.
constexpr const char* kMenu = "MenuController";

// A dialog in the middle of its dimmed panel, moved and scaled clear of the ads the panel shows.
eng::GameObject& dialogBox(eng::GameObject& panel, std::string name, float w, float h, std::string title,
                           unsigned ads) {
    // The title hangs 50 below the box's top edge and is 60 narrower than the box, so a 760 wide
    // dialog leaves 30 free on each side of it.
    auto& box = image(panel, std::move(name), at(0, 0, w, h), "dialog", color::panel).gameObject();
    text(box, "Title", pinned(0.5f, 1, 0, -50, w - 60, 60), std::move(title), 44);
    content::keepClearOfAds(box, ads, eng::ui::KeepClear::Mode::Fit);
    return box;
}
// The ads over the menu's screens: the banner and the adaptive banner; the settings and the exit
// dialog swap the banner for the rectangle.
constexpr unsigned kScreenAds = content::kBannerAd | content::kAdaptiveAd;
constexpr unsigned kRectangleAds = content::kRectAd | content::kAdaptiveAd;
// The dialog glides in from a screen edge each time its panel opens.
void slideIn(eng::GameObject& box, slidein::SlideType from) {
    box.AddComponent<slidein>([&](slidein& s) {
        s.slideType = from;
        s.smooth = 0.25f;
    });
}
}  // namespace

// The prefix keeps the widget names apart, as in "MainCashBox" and "WeaponCashBox". The label
// starts at "0" and is returned so that the caller can hand it to whichever component keeps it up
// to date.
eng::ui::Text& cashBox(Scene& s, eng::GameObject& panel, const std::string& prefix, int from) {
    auto& box =
        image(panel, prefix + "CashBox", pinned(1, 1, -170, -45, 260, 60), "cash_box", color::dark, 0.8f);
    image(box.gameObject(), "Coin", pinned(0, 0.5f, 35, 0, 44, 44), "coin", color::gold);
    auto& label = text(box.gameObject(), prefix + "Cash", at(5, 0, 140, 50), "0", 30);
    auto& plus = button(box.gameObject(), prefix + "CoinsPlus", pinned(1, 0.5f, -30, 0, 48, 48),
                        "button_round", "+", color::green, 34);
    // `from` has its own numbering, which isn't that of Screen: the weapon panel is 1 here but
    // kWeapon is 3, and the mode panel is 3 here but kMode is 1. Don't pass one for the other.
    onClick(plus, s.controller, kMenu, "coinsPlusButton", from);
    // A cash box made before the store panel exists gets a "+" that calls the controller but opens
    // nothing, so buildStorePanel has to run first.
    if (s.storePanel) onClickShow(plus, *s.storePanel, true);
    return label;
}

void showScreen(Scene& s, eng::ui::Button& b, Screen screen) {
    // The number picks an entry of allScreens, so kWeapon sends 3 and must find the weapon panel
    // fourth in that list.
    onClick(b, s.controller, kMenu, "SetScreens", int(screen));
}

void buildStorePanel(Scene& s) {
    auto& panel = image(s.overlay, "StorePanel", fill(), "", color::dark, 0.85f).gameObject();
    auto& box = dialogBox(panel, "StoreDialog", 760, 460, "CASH STORE", kScreenAds);
    slideIn(box, slidein::FromBottom);
    s.menu.Totalcash_store = &text(box, "StoreCash", pinned(0.5f, 1, 0, -105, 400, 40), "", 28);
    auto& pack =
        button(box, "StorePackButton", at(-170, 0, 280, 150), "store_pack", "200 CASH", color::gold, 32);
    onClick(pack, s.controller, kMenu, "updateCoinsFromStore");
    auto& video = button(box, "StoreVideoButton", at(170, 0, 280, 150), "store_video", "WATCH VIDEO\n+200",
                         color::green, 28);
    onClick(video, s.controller, kMenu, "WatchVideo_Call");
    auto& close = button(box, "StoreCloseButton", at(0, -160, 240, 70), "button", "BACK", color::grey, 30);
    // BACK does three things, added in this order: it hides the panel, then has the controller run
    // its two closing operations.
    onClickShow(close, panel, false);
    onClick(close, s.controller, kMenu, "updateCoinsFromCoinsPack");
    onClick(close, s.controller, kMenu, "coinsPackBackButton");
    // The panel is closed only after its contents are built, and its pointer is kept in the Scene
    // for the cash boxes and the sale dialog to open.
    panel.SetActive(false);
    s.storePanel = &panel;
}

void buildSettingsPanel(Scene& s) {
    auto& panel = image(s.overlay, "SettingsPanel", fill(), "", color::dark, 0.85f).gameObject();
    auto& box = dialogBox(panel, "SettingsDialog", 860, 560, "SETTINGS", kRectangleAds);
    slideIn(box, slidein::FromTop);
    // The dialog shows the cash twice, at its top left and its bottom right, and each label has
    // its own field in the controller.
    s.menu.totalcashsettings =
        &text(box, "SettingsCash", pinned(0, 1, 120, -50, 180, 40), "0", 26, Alignment::MiddleLeft);
    s.menu.settingtotalcash =
        &text(box, "SettingsCashFooter", pinned(1, 0, -120, 40, 180, 40), "0", 22, Alignment::MiddleRight);

    // One line of the settings dialog; `name` is both the prefix of its widgets' names and the key
    // that decides which controller fields it fills.
    struct Row {
        const char* name;
        const char* caption;
        float y;
        const char* onChange;
        const char* step;  // the step buttons' operation, or none
    };
    // The rows are 110 apart around the dialog's middle. Touch has no step operation, so it gets a
    // slider and a percentage but no "-" and "+" buttons.
    const Row rows[] = {{"Music", "MUSIC", 110, "AdjustVolume", "Music_Control_bUTTON"},
                        {"Sound", "SOUND", 0, "Adjustsfx", "sfx_Control_bUTTON"},
                        {"Touch", "TOUCH", -110, "touch_sensitivity_bUTTON", nullptr}};
    for (const Row& r : rows) {
        const std::string n = r.name;
        text(box, n + "Caption", at(-300, r.y, 180, 50), r.caption, 30, Alignment::MiddleLeft);
        // The slider is 360 wide around x 20, so it runs from -160 to 200, and the step buttons at
        // -185 and 230 sit just outside its ends.
        auto& sl = slider(box, n + "Slider", at(20, r.y, 360, 36));
        onChange(sl, s.controller, kMenu, r.onChange);
        auto& pct = text(box, n + "Percent", at(330, r.y, 110, 50), "0%", 30);
        if (r.step) {
            auto& down = button(box, n + "Down", at(-185, r.y, 52, 52), "button_round", "-", color::grey, 34);
            // Both step buttons call the same operation and differ only in the argument: 1 comes
            // from "-" and 0 from "+".
            onClick(down, s.controller, kMenu, r.step, 1);
            auto& up = button(box, n + "Up", at(230, r.y, 52, 52), "button_round", "+", color::grey, 34);
            onClick(up, s.controller, kMenu, r.step, 0);
        }
        // The last branch takes whatever is neither Music nor Sound, so a fourth row needs a
        // branch of its own or it would replace the touch slider's pointers.
        if (n == "Music") {
            s.menu.volumeSlider = &sl;
            s.menu.musicPercentageTxt = &pct;
        } else if (n == "Sound") {
            s.menu.sfxSlider = &sl;
            s.menu.soundPercentageTxt = &pct;
        } else {
            s.menu.touchsenstSlider = &sl;
            s.menu.touchPercentageTxt = &pct;
        }
    }
    // The consent service's choices, on a scene of their own (through the ad manager's SDK side).
    if (eng::GameObject* adManager = s.e.find(kAdManagerObjectName)) {
        // The button exists only if the ad manager's object is already there when the menu is
        // built, and its press goes to that object instead of the menu controller.
        auto& privacy = button(box, "PrivacyChoicesButton", at(-290, -220, 200, 60), "button", "PRIVACY",
                               color::grey, 24);
        onClick(privacy, *adManager, AdSdkController::kTypeName, "LoadConsentScene");
    }
    auto& close =
        button(box, "SettingsCloseButton", at(0, -220, 240, 70), "button", "DONE", color::green, 30);
    onClickShow(close, panel, false);
    // Pairs with the "showrectangle" call on the main panel's settings button; the exit dialog's
    // NO does the same for the exit button.
    onClick(close, s.controller, kMenu, "HideRectangle");
    panel.SetActive(false);
    s.settingsPanel = &panel;
}

// Needs buildStorePanel to have run, because the sale dialog's GET CASH button dereferences the
// store panel.
void buildDialogs(Scene& s) {
    auto& exitPanel = image(s.overlay, "ExitDialog", fill(), "", color::dark, 0.85f).gameObject();
    auto& exitBox = dialogBox(exitPanel, "ExitBox", 640, 360, "QUIT GAME?", kRectangleAds);
    text(exitBox, "ExitMessage", at(0, 20, 560, 80), "Your progress is saved. Come back soon, sniper.", 26);
    s.menu.exitdiagCoins = &text(exitBox, "ExitCoins", pinned(0, 1, 90, -50, 120, 40), "", 22);
    s.menu.exittotalcash = &text(exitBox, "ExitTotalCash", pinned(1, 1, -90, -50, 120, 40), "", 22);
    auto& yes = button(exitBox, "ExitYesButton", at(-130, -110, 220, 70), "button", "YES", color::red, 30);
    onClick(yes, s.controller, kMenu, "EixtGame");
    auto& no = button(exitBox, "ExitNoButton", at(130, -110, 220, 70), "button", "NO", color::green, 30);
    onClickShow(no, exitPanel, false);
    onClick(no, s.controller, kMenu, "HideRectangle");
    exitPanel.SetActive(false);
    s.exitDialog = &exitPanel;

    auto& sale = image(s.overlay, "SaleDialog", fill(), "", color::dark, 0.85f).gameObject();
    auto& saleBox = dialogBox(sale, "SaleBox", 640, 380, "SPECIAL OFFER", kScreenAds);
    text(saleBox, "SaleMessage", at(0, 20, 560, 100),
         "Top up your cash and buy the rifle you have been eyeing.", 26);
    auto& get =
        button(saleBox, "SaleGetButton", at(-130, -120, 220, 70), "button", "GET CASH", color::gold, 28);
    onClickShow(get, sale, false);
    // The sale is offered from the main panel, so this passes 0, the same origin as that panel's
    // own cash box.
    onClick(get, s.controller, kMenu, "coinsPlusButton", 0);
    onClickShow(get, *s.storePanel, true);
    auto& later =
        button(saleBox, "SaleCloseButton", at(130, -120, 220, 70), "button", "LATER", color::grey, 28);
    onClickShow(later, sale, false);
    sale.SetActive(false);
    s.saleDialog = &sale;
    // The SALE button calls "showsalePopup" without showing a panel itself, so the controller
    // needs this pointer to the dialog.
    s.menu.salediag = &sale;
}

void buildLoadingOverlay(Scene& s) {
    auto& overlay = image(s.overlay, "LoadingOverlay", fill(), "loading_bg", color::white).gameObject();
    // The caption sits in a node of its own so that only it moves clear of the ads, while the
    // background still covers the whole screen.
    auto& middle = node(overlay, "LoadingMiddle", at(0, 0, 700, 260));
    content::keepClearOfAds(middle, kScreenAds, eng::ui::KeepClear::Mode::Fit);
    text(middle, "LoadingCaption", at(0, 50, 700, 80), "LOADING MISSION...", 50);
    s.loadingOverlay = &overlay;
    overlay.SetActive(false);
}

eng::GameObject& screenPanel(Scene& s, std::string name, eng::Vec2 minSize) {
    auto& panel = node(s.canvas, std::move(name), fill());
    content::keepClearOfAds(panel, kScreenAds, eng::ui::KeepClear::Mode::Fill, minSize);
    return panel;
}

// The settings panel and exit dialog must already exist, as their buttons here dereference them;
// the cash box needs the store panel too.
eng::GameObject& buildMainPanel(Scene& s) {
    auto& panel = screenPanel(s, "MainPanel", {1080, 470});
    text(panel, "MenuTitle", pinned(0.5f, 1, 0, -55, 760, 90), "SNIPER MISSIONS", 68);
    s.menu.TotalCash = &cashBox(s, panel, "Main", 0);

    auto& play = button(panel, "PlayButton", at(0, 15, 330, 96), "button_big", "PLAY", color::green, 48);
    onClick(play, s.controller, kMenu, "closePanel");
    showScreen(s, play, kMode);
    auto& weapons =
        button(panel, "WeaponsButton", at(0, -100, 290, 76), "button", "WEAPONS", color::accent, 34);
    showScreen(s, weapons, kWeapon);
    auto& settings = button(panel, "SettingsButton", pinned(1, 0, -60, 50, 84, 84), "button_round", "SET",
                            color::grey, 26);
    onClickShow(settings, *s.settingsPanel, true);
    // The settings dialog is laid out around the rectangle ad, so opening it also asks the
    // controller for that ad, as the exit button does.
    onClick(settings, s.controller, kMenu, "showrectangle");
    auto& freeCash = button(panel, "FreeCashButton", pinned(1, 0, -230, 50, 210, 72), "button", "FREE +200",
                            color::gold, 28);
    onClick(freeCash, s.controller, kMenu, "WatchVideo_Call");
    auto& sale =
        button(panel, "SaleButton", pinned(0, 1, 90, -45, 140, 64), "button", "SALE", color::red, 30);
    onClick(sale, s.controller, kMenu, "showsalePopup");
    auto& exit =
        button(panel, "ExitButton", pinned(0, 0, 60, 50, 84, 84), "button_round", "EXIT", color::red, 24);
    onClickShow(exit, *s.exitDialog, true);
    onClick(exit, s.controller, kMenu, "showrectangle");

    // The side menu rests off the left edge, its buttons wholly hidden and only its tab showing,
    // and slides out by 120 pixels.
    auto& side = image(panel, "SideMenu", pinned(0, 0.5f, -50, 0, 160, 300), "side_menu", color::panel, 0.95f)
                     .gameObject();
    auto& rate = button(side, "RateButton", at(-10, 95, 110, 76), "button", "RATE", color::accent, 24);
    onClick(rate, s.controller, kMenu, "RateUs");
    auto& more = button(side, "MoreGamesButton", at(-10, 0, 110, 76), "button", "MORE", color::accent, 24);
    onClick(more, s.controller, kMenu, "MoreGame");
    auto& share = button(side, "ShareButton", at(-10, -95, 110, 76), "button", "SHARE", color::accent, 24);
    // The share component sits on the button's own object, which is why the press targets that
    // object. Its texts are read from the links once, at build time.
    auto& sharer = share.gameObject().AddComponent<ShareAppLink>();
    sharer.subject = frontendLinks().shareSubject;
    sharer.body = frontendLinks().shareBody;
    onClick(share, share.gameObject(), "ShareAppLink", "shareText");
    auto& toggle = button(side, "SideMenuToggle", pinned(1, 0.5f, 25, 0, 50, 110), "side_tab", color::panel);
    s.menu.sidePlayBtnArrow =
        &image(toggle.gameObject(), "SideArrow", at(0, 0, 30, 40), "arrow_right", color::white);
    onClick(toggle, s.controller, kMenu, "sideButton_Pressed");
    auto& path = side.AddComponent<eng::tween::TweenPath>();
    // The point is an offset from the resting place. At rest the panel spans -130 to 30 from the
    // screen's left edge; moved by 120 it spans -10 to 150, which brings its buttons to 5 to 115,
    // wholly in view.
    path.relative = true;
    path.points = {{120, 0, 0}};
    path.duration = 0.3f;
    path.ease = eng::tween::Ease::OutCubic;
    s.menu.sideButton = &side;
    return panel;
}

}  // namespace menu

// Build index 1: the hub between the start-up screen and the missions.
void buildMainMenuScene(eng::Engine& e) {
    using namespace ui;
    auto& controllerObj = e.createObject("MenuController");
    auto& menuCtl = controllerObj.AddComponent<MenuController>();
    // The level list has an object of its own because the level panel starts closed, and the
    // weapon panel's select button calls the list as well.
    auto& levelList = e.createObject("LevelSelection");
    levelList.AddComponent<LevelSelection>();

    auto& music = e.createObject("MenuMusic");
    auto& src = music.AddComponent<eng::audio::AudioSource>();
    src.clip = &menu::kMenuMusic;
    src.loop = true;
    src.playOnAwake = true;
    menuCtl.music = &src;
    // The name is what addButtonClicks is given at the end, so the two strings must stay the same.
    e.createObject("ClickSound").AddComponent<eng::audio::AudioSource>().clip = &menu::kClick;

    auto& screens = canvas(e, "MenuCanvas", 0);
    auto& overlay = canvas(e, "OverlayCanvas", 10);
    content::addMenuBackdrop(e);
    // The Scene lives only during this function; whatever must last is stored in the components or
    // bound to the buttons.
    menu::Scene s{e, screens, overlay, controllerObj, menuCtl, levelList};
    menu::buildStorePanel(s);
    menu::buildSettingsPanel(s);
    menu::buildDialogs(s);
    menu::buildLoadingOverlay(s);

    auto& mainPanel = menu::buildMainPanel(s);
    auto& levelPanel = menu::buildLevelPanel(s);
    // Reads the mission text and level entries from LevelSelection and quietly does nothing
    // without the text, so it has to follow buildLevelPanel.
    menu::revealMissionTexts(s);
    auto& modePanel = menu::buildModePanel(s);
    auto& weaponPanel = menu::buildWeaponPanel(s);
    menu::buildBackdrop(s, mainPanel);

    menuCtl.MenuPanelCanvas = &mainPanel;
    menuCtl.ModePanelCanvas = &modePanel;
    menuCtl.LevelPanelCanvas = &levelPanel;
    menuCtl.GunPanelCanvas = &weaponPanel;
    // The order must match the Screen enum: main 0, mode 1, level 2, weapon 3.
    menuCtl.allScreens = {&mainPanel, &modePanel, &levelPanel, &weaponPanel};
    // The main panel alone stays active, so the menu opens on it.
    modePanel.SetActive(false);
    levelPanel.SetActive(false);
    weaponPanel.SetActive(false);
    content::logScreenViews({{&mainPanel, "main_menu"},
                             {&modePanel, "mode_select"},
                             {&levelPanel, "level_select"},
                             {&weaponPanel, "weapon_select"},
                             {s.storePanel, "cash_store"},
                             {s.settingsPanel, "settings"}});
    // Kept last, when the buttons of the screens and dialogs have all been made.
    addButtonClicks(e, "ClickSound");
}

}  // namespace game
