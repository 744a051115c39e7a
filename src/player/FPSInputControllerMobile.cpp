/*
 * Keeps a sensitivity of its own in TouchSensMult and copies it to the game-wide value when the
 * zoom level is checked or the scope is reset. The aim buttons and assigntouchvalue write the
 * game-wide value directly, so the label, which shows TouchSensMult, does not follow them.
 */
#include "player/FPSInputControllerMobile.h"

#include <fmt/format.h>

#include "platform/core/Time.h"
#include "player/AimSensitivity.h"
#include "player/ScopeState.h"

namespace game {

void FPSInputControllerMobile::reflect(eng::TypeBuilder<FPSInputControllerMobile>& b) {
    b.field("TouchSensMult", &FPSInputControllerMobile::TouchSensMult)
        .field("Temp", &FPSInputControllerMobile::Temp)
        .ref("zoomValueObject", &FPSInputControllerMobile::zoomValueObject)
        .ref("senValue", &FPSInputControllerMobile::senValue)
        .ref("zoomslider", &FPSInputControllerMobile::zoomslider)
        .op("checkZoomvalue", &FPSInputControllerMobile::checkZoomvalue)
        .op("onAimTouchsensitivity", &FPSInputControllerMobile::onAimTouchsensitivity)
        .op("assigntouchvalue", &FPSInputControllerMobile::assigntouchvalue)
        .op("resetsenst", &FPSInputControllerMobile::resetsenst)
        .op("aimpressedOn", &FPSInputControllerMobile::aimpressedOn)
        .op("aimpressedOff", &FPSInputControllerMobile::aimpressedOff);
}

void FPSInputControllerMobile::Start() {
    eng::Time::setTargetFrameRate(60);
}

void FPSInputControllerMobile::showSensitivity() {
    // The shortest decimal that reads back as the same float: 0.087, 0.2, 1, 8.
    if (auto* t = senValue.get()) t->text = fmt::format("{}", TouchSensMult);
}

void FPSInputControllerMobile::checkZoomvalue() {
    Temp = player::scope::zoomLevel();
    switch (Temp) {
        case 0:
            TouchSensMult = 0.2f;
            break;
        case 1:
            TouchSensMult = 0.095f;
            break;
        case 2:
            TouchSensMult = 0.087f;
            break;
        case 3:
            TouchSensMult = 0.077f;
            break;
        case 4:
            TouchSensMult = 0.057f;
            break;
        default:
            break;  // keeps the current sensitivity
    }
    // Written for unlisted levels too, which replaces whatever the aim buttons set: level 5 with
    // TouchSensMult still at 8 writes 8.
    player::setTouchSensitivityValue(TouchSensMult);
    showSensitivity();
}

void FPSInputControllerMobile::onAimTouchsensitivity() {
    // setValue notifies the slider's listeners if the value changes, so the label is refreshed
    // afterwards to show any sensitivity they set.
    if (auto* s = zoomslider.get()) s->setValue(0);
    showSensitivity();
}

void FPSInputControllerMobile::assigntouchvalue() {
    player::setTouchSensitivityValue(0.3f);
}

void FPSInputControllerMobile::resetsenst() {
    // Without a scope object Temp keeps its last level, but the sensitivity is still reset to 1.
    if (eng::GameObject* scope = zoomValueObject.get()) Temp = player::scope::resetZoom(*scope);
    TouchSensMult = 1;
    // The scope is reset already: the slider only shows it, and must not set a zoom's sensitivity
    // over the reset's through what it is wired to.
    if (auto* s = zoomslider.get()) s->setValueWithoutNotify(0);
    showSensitivity();
    player::setTouchSensitivityValue(TouchSensMult);
}

// Holds only until the next write: a later checkZoomvalue puts the zoom's sensitivity back.
void FPSInputControllerMobile::aimpressedOn() {
    player::setTouchSensitivityValue(1);
}
void FPSInputControllerMobile::aimpressedOff() {
    player::setTouchSensitivityValue(0.3f);
}

}  // namespace game
