/*
 * Builds the mission scene's screen interface and its sound sources from code, and stores
 * references to the parts in the scene's controller, `s.gc`, which can then show, hide and fill
 * them. Five builders run in turn on the shared `Scene`: the play HUD, the mission dialog, the
 * outcome panels, the pause and settings menu, and the sounds. Input goes the other way: a button
 * or slider names a target object, a component and an operation as strings, and the call goes to
 * the controller or to the player. The HUD comes first because later panels copy its pause button
 * from `s.gc`. Full-screen panels are built inactive, and their contents are laid out clear of the
 * ad areas.
 */
#include <fmt/format.h>

#include "content/GameplayParts.h"
#include "content/ScreenAds.h"
#include "effects/dispersalSetup.h"
#include "enemies/Health.h"
#include "enemies/PlayerHealth.h"
#include "media/sound/Sounds.h"
#include "mission/GameManagerBullet.h"
#include "mission/Timer.h"
#include "mission/disablePause.h"
#include "platform/audio/AudioSource.h"
#include "platform/ballistics/BulletTimeCamera.h"
#include "platform/ballistics/HitMarker.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/ballistics/SniperScope.h"
#include "platform/core/Engine.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapView.h"

namespace game::mission_scene {

namespace {

using namespace ui;
using eng::GameObject;
using eng::ui::Alignment;

// Handlers are addressed by component name, and the operation names passed with them are strings
// too. The compiler can't check either, so renaming a class or an operation means searching for
// its text here.
constexpr const char* kGC = "GameController";
constexpr const char* kControls = "SniperControls";

// These are references, so `&kMissionMusic` and the like below give the address of the clip in
// `sounds`, and the audio sources point at that clip.
const eng::audio::AudioClip& kMissionMusic = sounds::kMissionMusic;
const eng::audio::AudioClip& kCoins = sounds::kCoins;
const eng::audio::AudioClip& kClick = sounds::kClick;
const eng::audio::AudioClip& kShot = sounds::kRifleShot;
const eng::audio::AudioClip& kReload = sounds::kRifleReload;

// Returns the button so that the caller can add a further handler to it, as the mission dialog
// does for OK, or hide it, as the win panel does.
eng::ui::Button& gcButton(Scene& s, GameObject& parent, std::string name, const Place& p, std::string caption,
                          const char* op, eng::Vec3 tint = color::accent, float fontSize = 30) {
    auto& b = button(parent, std::move(name), p, "button", std::move(caption), tint, fontSize);
    onClick(b, s.controllerObject, kGC, op);
    return b;
}

// The backdrop fills the screen and stays inactive until something activates it; children can be
// added to it meanwhile. The default alpha lets the scene show through, while the loading and fade
// panels pass 1 to cover it.
GameObject& panel(GameObject& canvas, std::string name, float alpha = 0.85f) {
    auto& p = image(canvas, std::move(name), fill(), "", color::dark, alpha).gameObject();
    p.SetActive(false);
    return p;
}

using Mode = eng::ui::KeepClear::Mode;
using content::kAdaptiveAd;
using content::kBannerAd;
using content::kRectAd;
// While a mission plays only the banner shows; the pause, settings and outcome screens swap it for
// the rectangle and the adaptive banner. The win's heading also shows while the banner is still up.
constexpr unsigned kPlayAds = kBannerAd;
constexpr unsigned kPanelAds = kRectAd | kAdaptiveAd;
// The union of the play and the panel sets: a frame laid out clear of it fits before and after the
// ads are swapped, so it need not move when they change.
constexpr unsigned kWinAds = kBannerAd | kRectAd | kAdaptiveAd;

// Needs `s.player` and `s.playercam` to be set, since both are used without a check. Components
// that may be absent, such as `SniperScope` and `Health`, are looked up and skipped if missing.
void hud(Scene& s) {
    auto& e = s.e;
    auto& gc = s.gc;
    auto& ui = canvas(e, "gamePlayUI", 10);
    gc.gamePlayUI = &ui;
    gc.othercanvas = ui.GetComponent<eng::ui::Canvas>();

    // The scope's picture and the cross-hairs.
    auto& scope = image(ui, "ScopeOverlay", fill(), "scope_overlay", color::white).gameObject();
    // Here the whole object is inactive, whereas the cross-hair below keeps its object active and
    // has just its image switched off. Code that shows them has to undo the matching one.
    scope.SetActive(false);
    auto& cross = image(ui, "crossHair", at(0, 0, 64, 64), "crosshair", color::white);
    // The picture lies in the middle of the screen, where it must not catch touches meant for what
    // is beneath it.
    cross.raycastTarget = false;
    cross.setEnabled(false);
    gc.crossHair = &cross;
    if (auto* sc = s.playercam->GetComponent<eng::ballistics::SniperScope>()) sc->overlay = &scope;
    // Both marks use one sprite; a kill's is told apart by its red tint and its size, 56 against
    // 44.
    auto& hitMark = image(ui, "HitMarker", at(0, 0, 44, 44), "hit_marker", color::white).gameObject();
    auto& killMark = image(ui, "KillMarker", at(0, 0, 56, 56), "hit_marker", color::red).gameObject();
    ui.AddComponent<eng::ballistics::HitMarker>([&](eng::ballistics::HitMarker& m) {
        m.hitMark = &hitMark;
        m.killMark = &killMark;
        m.shooterRoot = s.player;
    });

    // The top bar spans the screen; what it shows sits in the part the banner leaves free.
    auto& top = image(ui, "PanelTop", {{0, 0}, {0, 80}, {0.5f, 1}, {0.5f, 1}}, "top_bar", color::dark, 0.6f)
                    .gameObject();
    // With the anchors spread from x 0 to x 1, the width of 0 in the place above counts as a
    // difference from the screen's width, so the bar is as wide as the screen and 80 high.
    auto* topPlace = top.GetComponent<eng::ui::RectPlacement>();
    topPlace->anchorMin = {0, 1};
    topPlace->anchorMax = {1, 1};
    top.SetActive(false);
    gc.PanelTop = &top;
    auto& barContent = node(top, "TopBarContent", fill());
    // Items are placed by their centres from the left end. The timer, the furthest right, is
    // centred on 630 and 140 wide, so it ends at 700, inside the 720 given here. An item further
    // right needs a larger figure.
    content::keepClearOfAds(barContent, kPlayAds, Mode::Fill, {720, 70});
    auto& levelNo =
        text(barContent, "levelNo", pinned(0, 0.5f, 100, 0, 180, 50), "LEVEL:1", 30, Alignment::MiddleLeft);
    gc.levelNo = &levelNo;
    auto& counter = text(barContent, "totalEnemiesTxt", pinned(0, 0.5f, 340, 0, 240, 50), "ENEMIES 0/0", 32,
                         Alignment::MiddleLeft);
    auto& target =
        image(barContent, "targetImage", pinned(0, 0.5f, 520, 0, 64, 64), "", color::white).gameObject();
    target.SetActive(false);
    gc.targetImage = &target;
    // Modes 1 and 2 get no `Timer` and no time text.
    if (s.mode == 3) {
        auto& timeText = text(barContent, "TimerText", pinned(0, 0.5f, 630, 0, 140, 50), "", 34);
        timeText.color = {1, 0, 0};
        timeText.gameObject().AddComponent<Timer>([&](Timer& t) {
            t.timeText = &timeText;
            // One entry goes in for each index from 0 to 19, even where there is no level, so that
            // an entry's position stays equal to the level index.
            for (int i = 0; i < 20; ++i) {
                const content::LevelSpec* l = content::levelSpec(3, i);
                // A level that is missing, or whose limit is 0 or less, gets 90; a limit of 60 is
                // kept as 60.
                t.timeRemaining.push_back(l && l->timeLimit > 0 ? l->timeLimit : 90.f);
            }
        });
    }
    auto& pause =
        button(ui, "SceneEventButton", pinned(1, 1, -50, -40, 70, 70), "button_pause", "II", color::grey, 30);
    content::keepClearOfAds(pause.gameObject(), kPlayAds, Mode::Shift);
    onClick(pause, s.controllerObject, kGC, "PuseMethod");
    // Must be set before `outcomePanels` and `pauseAndSettings` run, as they copy it into their
    // `disablePause` components.
    gc.SceneEventButton = &pause.gameObject();

    // Fire, zoom and reload.
    auto& mobile = node(ui, "canvasMobile", fill());
    gc.canvasMobile = &mobile;
    auto& fire = button(mobile, "FireButton", pinned(1, 0, -130, 150, 170, 170), "button_fire", "FIRE",
                        color::red, 34);
    // The shooting controls call the player's component directly; the pause button above goes to
    // the controller.
    onClick(fire, *s.player, kControls, "Fire");
    auto& zin = button(mobile, "ZoomInButton", pinned(1, 0, -290, 210, 100, 100), "button_round", "+",
                       color::grey, 44);
    onClick(zin, *s.player, kControls, "ZoomIn");
    auto& zout = button(mobile, "ZoomOutButton", pinned(1, 0, -290, 90, 100, 100), "button_round", "-",
                        color::grey, 44);
    onClick(zout, *s.player, kControls, "ZoomOut");
    auto& reload =
        button(mobile, "ReloadButton", pinned(1, 0, -120, 300, 120, 70), "button", "RELOAD", color::grey, 24);
    onClick(reload, *s.player, kControls, "Reload");
    // The zoom slider at the left thumb, named on its track.
    auto& zoom = slider(mobile, "ZoomSlider", pinned(0, 0.5f, 210, 0, 300, 40));
    text(zoom.gameObject(), "ZoomCaption", {{12, 0}, {120, 30}, {0, 0.5f}, {0, 0.5f}}, "ZOOM", 20,
         Alignment::MiddleLeft);
    onChange(zoom, *s.player, kControls, "SetZoomFraction");
    // Each zoom also sets the aim sensitivity of its level.
    for (auto* b : {&zin, &zout}) onClick(*b, *s.player, "FPSInputControllerMobile", "checkZoomvalue");
    // Pushed onto the list rather than assigned, so whatever is already wired to the slider stays.
    zoom.onValueChanged.wiring.push_back(
        {s.player, "FPSInputControllerMobile", "checkZoomvalue", eng::Value{}});

    // The minimap, the health bar, the blood flash.
    auto& map = image(ui, "MiniMap", pinned(0, 1, 110, -180, 180, 180), "minimap", color::white, 0.8f);
    // Only the plain image is off. The object stays active for the two minimap components added to
    // it next.
    map.setEnabled(false);
    map.gameObject().AddComponent<eng::minimap::MinimapLayer>([&](eng::minimap::MinimapLayer& l) {
        l.image = "minimap";
        l.centre = s.player;
        l.range = 160;
    });
    map.gameObject().AddComponent<eng::minimap::MinimapView>([](eng::minimap::MinimapView& v) {
        v.sprite = "minimap_blip";
        v.blipSize = 14;
    });
    gc.mapUI = {&map.gameObject()};
    auto& bar = slider(ui, "HealthBar", pinned(0, 1, 110, -284, 200, 24));
    // A slider used purely as a display: the player must not be able to drag their own health.
    bar.interactable = false;
    auto& blue = image(bar.gameObject(), "BlueHealth", fill(), "health_fill", {0.2f, 0.5f, 1.f});
    // A filled image is drawn in part, from one side, so the bar can shorten without its rectangle
    // being resized.
    blue.type = eng::ui::Image::Type::Filled;
    blue.fillMethod = eng::ui::Image::FillMethod::Horizontal;
    auto& barComp =
        bar.gameObject().AddComponent<PlayerHealth>([&](PlayerHealth& p) { p.blueHealth = &blue; });
    auto& blood = image(ui, "PlayerBlood", fill(), "blood_overlay", color::red, 0.45f);
    blood.raycastTarget = false;
    // `Health` receives the object, but it is the image on it that is off, so showing the flash
    // means enabling the image.
    blood.setEnabled(false);
    if (auto* h = s.player->GetComponent<Health>()) {
        h->playerblood = &blood.gameObject();
        h->healthBar = &barComp;
    }
    auto& goodjob = text(ui, "GoodJob", at(0, 160, 600, 90), "GOOD JOB!", 64);
    goodjob.color = color::gold;
    content::keepClearOfAds(goodjob.gameObject(), kPlayAds, Mode::Shift);
    goodjob.gameObject().SetActive(false);
    auto& gear = image(ui, "scopegear", pinned(0, 0, 90, 90, 120, 120), "scope_gear", color::white);
    gear.setEnabled(false);
    gc.scopegear = &gear.gameObject();

    // The first mission's tutorial: pages, and two blockers over the controls.
    auto& tutorial = panel(ui, "tutorial_ob", 0.5f);
    // The tutorial's backdrop covers the whole screen, so its text and buttons are kept clear of
    // the banner one by one.
    auto& hint =
        text(tutorial, "Hint", at(0, 120, 900, 160), "DRAG TO AIM.  ZOOM WITH + AND -.  PRESS FIRE.", 34);
    content::keepClearOfAds(hint.gameObject(), kPlayAds, Mode::Fit);
    auto& next = button(tutorial, "TutorialNext", at(0, -140, 220, 70), "button", "NEXT", color::accent, 30);
    content::keepClearOfAds(next.gameObject(), kPlayAds, Mode::Shift);
    onClick(next, s.controllerObject, kGC, "enableNext");
    auto& gotIt =
        button(tutorial, "TutorialGotIt", at(0, -220, 220, 70), "button", "GOT IT", color::green, 30);
    content::keepClearOfAds(gotIt.gameObject(), kPlayAds, Mode::Shift);
    onClick(gotIt, s.controllerObject, kGC, "enableBtn");
    // GOT IT has two effects: it tells the controller and it closes the tutorial. NEXT has just
    // its controller call, so the panel stays open for the following page.
    onClickShow(gotIt, tutorial, false);
    gc.tutorial_ob = &tutorial;
    // Shares the centre of the fire button and is 190 wide against its 170, leaving a margin of 10
    // on each side. If the button moves, this has to move with it.
    auto& blockFire =
        image(ui, "FireBlocker", pinned(1, 0, -130, 150, 190, 190), "", color::dark, 0.5f).gameObject();
    // One blocker spans both zoom buttons: centred on 150 and 240 high, it reaches from 30 to 270,
    // while the buttons take up 40 to 140 and 160 to 260.
    auto& blockZoom =
        image(ui, "ZoomBlocker", pinned(1, 0, -290, 150, 120, 240), "", color::dark, 0.5f).gameObject();
    blockFire.SetActive(false);
    blockZoom.SetActive(false);
    gc.controlsInteractableFalse = {&blockFire, &blockZoom};

    // The counter's object is made outside `ui`, so it stays active when the HUD is switched off
    // below.
    auto& killer = s.e.createObject("GameManagerBullet");
    killer.AddComponent<GameManagerBullet>([&](GameManagerBullet& k) {
        k.totalEnemiesTxt = &counter;
        k.goodjobCongratulation = &goodjob.gameObject();
    });
    s.killCounter = &killer;
    // Hides the HUD as a whole. Parts left active inside it, such as the fire and pause buttons,
    // appear as soon as this canvas is activated.
    ui.SetActive(false);

    // The bullet-time ride hides the scope and the controls.
    if (auto* bt = s.e.findObjectOfType<eng::ballistics::BulletTimeCamera>(true))
        bt->hideWhileRunning = {&scope, &mobile, &cross.gameObject()};
}

// Unlike the HUD, this canvas is left active, with the caption strip and SKIP on it, while the
// dialog itself starts hidden. SKIP calls `showLevelDescription`; OK calls two controller
// operations.
void missionDialog(Scene& s) {
    auto& gc = s.gc;
    auto& details = canvas(s.e, "mission_details", 40);
    gc.mission_details = &details;
    auto& info = image(details, "InfoPanel", pinned(0.5f, 0, 0, 70, 1100, 110), "info_bar", color::dark, 0.7f)
                     .gameObject();
    // Left empty here, like the objective text below; the controller holds the references through
    // which the words are set.
    gc.info_mission_text = &text(info, "info_mission_text", fill(), "", 26);
    auto& skip =
        button(details, "skipbutton", pinned(1, 1, -110, -50, 170, 60), "button", "SKIP", color::grey, 28);
    content::keepClearOfAds(skip.gameObject(), kPlayAds, Mode::Shift);
    onClick(skip, s.controllerObject, kGC, "showLevelDescription");
    gc.skipbutton = &skip.gameObject();
    auto& dialog = panel(details, "MissionDiag", 0.6f);
    // The dialog tells the mission; the caption strip under it, which told it during the fly-over,
    // hides while the dialog is open.
    dialog.AddComponent<disablePause>([&](disablePause& d) { d.info_btn = &info; });
    auto& box = image(dialog, "Dialog", at(0, 0, 860, 480), "dialog", color::panel).gameObject();
    // The box is fitted to the free area, not its backdrop, which goes on covering the screen.
    content::keepClearOfAds(box, kPlayAds, Mode::Fit);
    gc.mission_TITLE = &text(box, "mission_TITLE", pinned(0.5f, 1, 0, -55, 700, 70), "LEVEL 1", 48);
    gc.mission_detail_objctive = &text(box, "mission_detail_objctive", at(0, 20, 760, 220), "", 30);
    auto& ok = gcButton(s, box, "OkButton", at(0, -170, 240, 80), "OK", "okbutton_Pressed", color::green, 36);
    // Added on top of the `okbutton_Pressed` call that `gcButton` has already wired.
    onClick(ok, s.controllerObject, kGC, "startTutorial");
    gc.MissionDiag = &dialog;
    auto& touch = canvas(s.e, "touchAreaCanvas", 5);
    // The object stays active with both its components off, so putting the touch area to use means
    // enabling the canvas and the raycaster.
    touch.GetComponent<eng::ui::Canvas>()->setEnabled(false);
    touch.GetComponent<eng::ui::GraphicRaycaster>()->setEnabled(false);
    gc.touchAreaCanvas = &touch;
}

// Builds the win, fail and win-effect panels on one canvas. `s.mode` decides whether the win body
// is visible from the start and how many target pictures are listed.
void outcomePanels(Scene& s) {
    auto& gc = s.gc;
    auto& c = canvas(s.e, "OutcomeCanvas", 50);

    // The heading and the body (the panel's second child, which the city modes show after the win
    // effect) share one frame, laid out alike clear of the ads; the body's panel is in its middle.
    auto& complete = panel(c, "LevelComplete");
    // The sizes fit together: the body panel, 460 high in the middle of 620, leaves (620 - 460) /
    // 2 = 80 above it, which is exactly the header's height. Changing one of the three makes them
    // overlap or leaves a gap.
    const Place frame = at(0, 0, 900, 620);
    // Create this before the body frame: the order makes the body the panel's second child.
    auto& heading = node(complete, "Heading", frame);
    content::keepClearOfAds(heading, kWinAds, Mode::Fit);
    auto& header = text(heading, "Header", pinned(0.5f, 1, 0, -40, 900, 80), "MISSION COMPLETE", 60);
    header.color = color::gold;
    auto& bodyFrame = node(complete, "Body", frame);
    content::keepClearOfAds(bodyFrame, kWinAds, Mode::Fit);
    auto& body = image(bodyFrame, "BodyPanel", at(0, 0, 900, 460), "dialog", color::panel).gameObject();
    // Mode 1 shows the body with the panel; the city modes after the win effect.
    bodyFrame.SetActive(s.mode == 1);
    text(body, "MissionRewardLabel", at(-180, 150, 360, 50), "MISSION REWARD", 28, Alignment::MiddleLeft);
    gc.levelcomplete_mission_reward =
        &text(body, "levelcomplete_mission_reward", at(220, 150, 200, 50), "0", 32);
    text(body, "HeadshotRewardLabel", at(-180, 90, 360, 50), "HEADSHOT BONUS", 28, Alignment::MiddleLeft);
    gc.levelcomplete_headshot_reward =
        &text(body, "levelcomplete_headshot_reward", at(220, 90, 200, 50), "0", 32);
    text(body, "TotalCashLabel", at(-180, 30, 360, 50), "TOTAL CASH", 28, Alignment::MiddleLeft);
    gc.levelcomplete_totalCash = &text(body, "levelcomplete_totalCash", at(220, 30, 200, 50), "0", 36);
    auto& stars = node(body, "levelcomplete_stars", at(0, 195, 400, 100));
    image(stars, "StarLeft", at(-90, 0, 80, 80), "star", color::gold);
    image(stars, "StarRight", at(90, 0, 80, 80), "star", color::gold);
    auto& coinFx = image(stars, "CoinCollection", at(0, -40, 300, 120), "coins_fx", color::gold).gameObject();
    // Hidden in its own right as well as through `stars`, so showing the stars doesn't show the
    // coins; they need an activation of their own.
    coinFx.SetActive(false);
    stars.SetActive(false);
    gc.levelcomplete_stars = &stars;
    auto& home =
        gcButton(s, body, "lvlComplete_menubtn", at(-250, -150, 200, 80), "HOME", "HomeButton", color::grey);
    auto& replay = gcButton(s, body, "lvlComplete_replaybtn", at(0, -150, 200, 80), "REPLAY", "ReplayBUtton",
                            color::grey);
    auto& next =
        gcButton(s, body, "lvlComplete_nextbtn", at(250, -150, 200, 80), "NEXT", "NextBUtton", color::green);
    // These three start hidden even when the body is visible, and are brought in through the
    // references stored below. The video button is not among them and shows with the body.
    for (auto* b : {&home, &replay, &next}) b->gameObject().SetActive(false);
    gc.lvlComplete_menubtn = &home.gameObject();
    gc.lvlComplete_replaybtn = &replay.gameObject();
    gc.lvlComplete_nextbtn = &next.gameObject();
    // The +500 is just a caption. The amount paid is up to the operation it calls, so the two have
    // to be changed together.
    gcButton(s, body, "WatchVideoButton", at(0, -60, 360, 60), "WATCH VIDEO +500", "watchvideoadbutton",
             color::green, 26);
    // The component used on the mission dialog, given the pause button here instead of the caption
    // strip.
    complete.AddComponent<disablePause>([&](disablePause& d) { d.pause_btn = gc.SceneEventButton; });
    gc.LevelComplete = &complete;

    auto& failed = panel(c, "levelFailPanel");
    auto& fbox = image(failed, "Dialog", at(0, 0, 860, 480), "dialog", color::panel).gameObject();
    // The failure box avoids just the rectangle and the adaptive banner, as the play banner has
    // been swapped out by then.
    content::keepClearOfAds(fbox, kPanelAds, Mode::Fit);
    auto& ftitle = text(fbox, "Title", pinned(0.5f, 1, 0, -60, 700, 80), "MISSION FAILED", 56);
    ftitle.color = color::red;
    gcButton(s, fbox, "FailReplayButton", at(-150, -150, 240, 80), "REPLAY", "ReplayBUtton", color::accent);
    gcButton(s, fbox, "FailHomeButton", at(150, -150, 240, 80), "HOME", "HomeButton", color::grey);
    gcButton(s, fbox, "FreeCoinsButton", at(-180, 10, 320, 80), "FREE CASH +500", "freecoinsbuttonLevelFail",
             color::green, 26);
    gcButton(s, fbox, "SkipLevelButton", at(180, 10, 320, 80), "SKIP LEVEL", "watchVideoToSkipLevel",
             color::gold, 26);
    failed.AddComponent<disablePause>([&](disablePause& d) { d.pause_btn = gc.SceneEventButton; });
    gc.levelFailPanel = &failed;

    auto& win = panel(c, "CanvasWinEffect", 0.6f);
    auto& winBox = node(win, "WinEffectBox", at(0, 0, 900, 460));
    content::keepClearOfAds(winBox, kWinAds, Mode::Fit);
    auto& portrait = image(winBox, "killedWinEffect", at(0, 40, 260, 260), "", color::white);
    // The eliminated target's picture falls apart each time the win effect shows.
    effects::addDispersal(portrait.gameObject(), {&portrait.gameObject()});
    auto& eliminated = text(winBox, "Eliminated", at(0, -150, 900, 80), "TARGET ELIMINATED", 56);
    eliminated.color = color::gold;
    gc.CanvasWinEffect = &win;
    gc.killedWinEffect = &portrait.gameObject();
    // Lists 30 names for mode 1, 40 for mode 2 and 20 otherwise. Positions count from 0 but names
    // from 01, so in mode 2 position 0 holds "targets/mode2_level01" and position 39
    // "targets/mode2_level40".
    for (int i = 0; i < (s.mode == 1 ? 30 : s.mode == 2 ? 40 : 20); ++i)
        gc.sprTarget.push_back(fmt::format("targets/mode{}_level{:02}", s.mode, i + 1));
}

void pauseAndSettings(Scene& s) {
    auto& gc = s.gc;
    auto& c = canvas(s.e, "MenuCanvas", 60);
    auto& pause = panel(c, "pausePanel");
    auto& pbox = image(pause, "Dialog", at(0, 0, 600, 520), "dialog", color::panel).gameObject();
    content::keepClearOfAds(pbox, kPanelAds, Mode::Fit);
    text(pbox, "Title", pinned(0.5f, 1, 0, -55, 500, 70), "PAUSED", 50);
    gcButton(s, pbox, "ResumeButton", at(0, 110, 300, 80), "RESUME", "ResumeButton", color::green);
    gcButton(s, pbox, "PauseReplayButton", at(0, 15, 300, 80), "REPLAY", "ReplayBUtton", color::accent);
    auto& settings = gcButton(s, pbox, "PauseSettingsButton", at(0, -80, 300, 80), "SETTINGS",
                              "SettingMethod", color::grey);
    gcButton(s, pbox, "PauseHomeButton", at(0, -175, 300, 80), "HOME", "HomeButton", color::grey);
    pause.AddComponent<disablePause>([&](disablePause& d) { d.pause_btn = gc.SceneEventButton; });
    gc.pausePanel = &pause;

    auto& setting = panel(c, "settingPanel");
    auto& sbox = image(setting, "Dialog", at(0, 0, 860, 520), "dialog", color::panel).gameObject();
    content::keepClearOfAds(sbox, kPanelAds, Mode::Fit);
    text(sbox, "Title", pinned(0.5f, 1, 0, -55, 600, 70), "SETTINGS", 50);
    // The four arrays are read with the same index, so a new row needs an entry in each of them at
    // the same position, and a higher loop count.
    const char* names[] = {"MUSIC", "SOUND", "TOUCH"};
    const char* ops[] = {"AdjustVolume", "Adjustsfx", "touch_sensitivity_bUTTON"};
    // Pointers to the controller's own fields, so that the loop can store each new slider and
    // label straight into them.
    eng::Ref<eng::ui::Slider>* sliders[] = {&gc.volumeSlider, &gc.sfxSlider, &gc.touchsenstSlider};
    eng::Ref<eng::ui::Text>* labels[] = {&gc.musicPercentageTxt, &gc.soundPercentageTxt,
                                         &gc.touchPercentageTxt};
    for (int i = 0; i < 3; ++i) {
        // Rows go down in steps of 90: 100 for music, 10 for sound and -80 for touch.
        float y = 100.f - 90.f * static_cast<float>(i);
        text(sbox, fmt::format("{}Label", names[i]), at(-280, y, 180, 50), names[i], 30,
             Alignment::MiddleLeft);
        auto& sl = slider(sbox, fmt::format("{}Slider", names[i]), at(20, y, 360, 40));
        // Starts full, to agree with the "100%" label below, without raising a change event during
        // building.
        sl.setValueWithoutNotify(1.f);
        onChange(sl, s.controllerObject, kGC, ops[i]);
        *sliders[i] = &sl;
        *labels[i] = &text(sbox, fmt::format("{}Percentage", names[i]), at(300, y, 120, 50), "100%", 30);
    }
    gcButton(s, sbox, "CloseSettingButton", at(0, -190, 260, 80), "CLOSE", "CloseSettingMethod", color::grey);
    gc.settingPanel = &setting;
    // Wired this late because the settings panel did not exist when its button was made. It adds
    // to the button's `SettingMethod` call.
    onClickShow(settings, setting, true);

    // Opaque, as is the fade panel after it, so that nothing of the scene shows through.
    auto& loading = panel(c, "loadingPanel", 1.f);
    text(loading, "Loading", at(0, 0, 600, 80), "LOADING...", 48);
    gc.loadingPanel = &loading;
    auto& fade = panel(c, "fadeoutObject", 1.f);
    gc.fadeoutObject = &fade;
}

void audio(Scene& s) {
    auto& gc = s.gc;
    auto& music = s.e.createObject("gamePlayMusic");
    auto& src = music.AddComponent<eng::audio::AudioSource>([](eng::audio::AudioSource& a) {
        a.clip = &kMissionMusic;
        a.loop = true;
        a.playOnAwake = true;
    });
    gc.music = &src;
    gc.gamePlayMusic = &music;
    // No reference to this source or the next is kept here, so treat their object names as
    // something other code may depend on.
    s.e.createObject("coinCollectionsound").AddComponent<eng::audio::AudioSource>().clip = &kCoins;
    s.e.createObject("Button Click").AddComponent<eng::audio::AudioSource>().clip = &kClick;
    // Assigning starts the list afresh, so the rifle's source has to be added after this. The
    // finished list holds the music and the shot; the coin, click and bolt sources are not in it.
    gc.audioSources = {&src};
    // The rifles' shot and bolt sounds, one pair for all twelve.
    auto& shot = s.playercam->AddComponent<eng::audio::AudioSource>(
        [](eng::audio::AudioSource& a) { a.clip = &kShot; });
    auto& bolt = s.e.createObject("ReloadSound").AddComponent<eng::audio::AudioSource>();
    bolt.clip = &kReload;
    // `weaponsArr` has to be filled before this runs, with no null entries, because each is
    // dereferenced unchecked. A weapon without a `SniperRifle` is passed over. The rifles share
    // the two sources, so a setting changed on one source affects them all.
    for (auto& w : gc.weaponsArr)
        if (auto* r = w.get()->GetComponent<eng::ballistics::SniperRifle>()) {
            r->fireSound = &shot;
            r->reloadSound = &bolt;
        }
    gc.audioSources.push_back(&shot);
}

}  // namespace

// Call it once the scene has its player, player camera, controller object and weapons. Run a
// second time on the same scene, it would create the canvases again and append the target pictures
// twice.
void buildInterface(Scene& s) {
    hud(s);
    missionDialog(s);
    outcomePanels(s);
    pauseAndSettings(s);
    audio(s);
}

}  // namespace game::mission_scene
