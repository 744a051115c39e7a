// What the mission tells the player beyond the counter and the panels' figures: why it failed, the
// kills and headshots of a win, the headshot call-out, the aim sensitivity beside the zoom slider
// with its reset, and the briefing and tutorial texts typed out.
#include <fmt/format.h>

#include "content/GameplayParts.h"
#include "media/sound/Sounds.h"
#include "mission/GameManagerBullet.h"
#include "platform/audio/AudioSource.h"
#include "player/FPSInputControllerMobile.h"
#include "state/typeInfo.h"
#include "state/typerwriterDesc.h"

namespace game::mission_scene {

namespace {

using namespace ui;
using eng::GameObject;
using eng::ui::Alignment;

GameObject* childOf(const eng::ObjRef& parent, std::string_view path) {
    GameObject* p = parent.get();
    eng::Transform* t = p ? p->transform().find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void failReason(Scene& s) {
    GameObject* box = childOf(s.gc.levelFailPanel, "Dialog");
    if (!box) return;
    auto& line = text(*box, "FailReason", pinned(0.5f, 1, 0, -135, 760, 56), "", 36);
    line.color = color::gold;
    line.gameObject().SetActive(false);
    s.gc.failReasonText = &line;
}

void winStats(Scene& s) {
    GameObject* complete = s.gc.LevelComplete.get();
    eng::Transform* body = complete ? complete->transform().child(1) : nullptr;
    if (!body) return;
    GameObject& b = body->gameObject();
    // One row under the cash figures: the kills under the labels, the headshots under the figures.
    text(b, "KillsLabel", at(-270, -8, 180, 32), "KILLS", 24, Alignment::MiddleLeft);
    s.gc.levelcomplete_kills = &text(b, "levelcomplete_kills", at(-110, -8, 80, 32), "0", 26);
    text(b, "HeadshotsLabel", at(40, -8, 200, 32), "HEADSHOTS", 24, Alignment::MiddleLeft);
    s.gc.levelcomplete_headshots = &text(b, "levelcomplete_headshots", at(220, -8, 80, 32), "0", 26);
}

void headshotCallout(Scene& s) {
    GameObject* hud = s.gc.gamePlayUI.get();
    auto* counter = s.killCounter ? s.killCounter->GetComponent<GameManagerBullet>() : nullptr;
    if (!hud || !counter) return;
    auto& callout = text(*hud, "HeadshotPopup", at(0, 110, 520, 80), "HEADSHOT", 56);
    callout.color = color::gold;
    callout.raycastTarget = false;
    callout.gameObject().SetActive(false);
    counter->headshotPopup = &callout.gameObject();
}

// The sensitivity the zoom level gives, under the zoom slider, and a button that takes the scope
// back to no zoom.
void aimSensitivity(Scene& s) {
    auto* aim = s.player ? s.player->GetComponent<FPSInputControllerMobile>() : nullptr;
    GameObject* mobile = s.gc.canvasMobile.get();
    GameObject* zoom = childOf(s.gc.canvasMobile, "ZoomSlider");
    if (!aim || !mobile || !zoom) return;
    aim->zoomslider = zoom->GetComponent<eng::ui::Slider>();
    text(*mobile, "SensitivityLabel", pinned(0, 0.5f, 110, -45, 100, 34), "SENS", 22, Alignment::MiddleLeft);
    // Until a zoom sets its own, the game-wide sensitivity the mission starts with.
    aim->senValue =
        &text(*mobile, "senValue", pinned(0, 0.5f, 200, -45, 100, 34),
              fmt::format("{}", GameController::touchSensitivityValue), 24, Alignment::MiddleLeft);
    auto& reset = button(*mobile, "ResetZoomButton", pinned(0, 0.5f, 410, 0, 64, 64), "button_round", "1x",
                         color::grey, 24);
    onClick(reset, *s.player, FPSInputControllerMobile::kTypeName, "resetsenst");
}

// The briefing types itself out when the mission dialog opens; its OK shows when it is done (and in
// the city modes the game holds until OK). The first mission's tutorial hint types itself out and
// holds the game until one of its buttons is pressed.
void typedTexts(Scene& s) {
    auto& typing = s.e.createObject("TypingSound");
    auto& click = typing.AddComponent<eng::audio::AudioSource>();
    click.clip = &sounds::kTyping;

    if (auto* briefing = s.gc.mission_detail_objctive.get()) {
        GameObject* ok = childOf(s.gc.MissionDiag, "Dialog/OkButton");
        if (ok) ok->SetActive(false);
        briefing->gameObject().AddComponent<typerwriterDesc>([&](typerwriterDesc& t) {
            t.hit = &click;
            t.nextbutton = ok;
        });
    }

    GameObject* hint = childOf(s.gc.tutorial_ob, "Hint");
    if (!hint) return;
    GameObject& buttons = node(*s.gc.tutorial_ob.get(), "TutorialButtons", fill());
    for (const char* name : {"TutorialNext", "TutorialGotIt"})
        if (GameObject* b = childOf(s.gc.tutorial_ob, name)) {
            b->transform().setParent(&buttons.transform(), false);
            if (auto* button = b->GetComponent<eng::ui::Button>())
                onClick(*button, s.controllerObject, GameController::kTypeName, "backbtn");
        }
    hint->AddComponent<typeInfo>([&](typeInfo& t) {
        t.hit = &click;
        t.nextbutton = &buttons;
    });
}

}  // namespace

void addFeedback(Scene& s) {
    failReason(s);
    winStats(s);
    headshotCallout(s);
    aimSensitivity(s);
    typedTexts(s);
}

}  // namespace game::mission_scene
