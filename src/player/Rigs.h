#pragma once
// What the scene builders call to put the player's controls into a scene.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace eng::ui {
class Slider;
class Text;
}  // namespace eng::ui

namespace game {
class FirstPersonExample;
class FPSInputControllerMobile;
}  // namespace game

namespace game::player {

// The sniper's look rig on objects the mission scene already has.
struct SniperRigParts {
    eng::GameObject* player = nullptr;  // carries the look controller
    eng::GameObject* camera = nullptr;  // the view it turns; tagged "MainCamera" here
    eng::GameObject* weapon = nullptr;  // the model that sways; may be none
    eng::GameObject* scope = nullptr;   // carries the scope component, for the zoom reset
    eng::ui::Text* senValue = nullptr;
    eng::ui::Slider* zoomslider = nullptr;
    // The mission controller's `touchSensitivityValue`; none: a stand-in of this module.
    float* touchSensitivity = nullptr;
    // Adds the ten touch areas when the scene has no touch pad yet.
    bool addTouchPad = true;
};

struct SniperRig {
    FirstPersonExample* aim = nullptr;
    FPSInputControllerMobile* controls = nullptr;
};

// Call inside the scene's build batch or before the objects wake: the look controller takes the
// main camera when it wakes.
SniperRig addSniperRig(eng::Engine& e, const SniperRigParts& parts);

// The weapon showroom: `camera` circles `podium`, and a drag on the screen area spins `model`.
struct ShowroomParts {
    eng::GameObject* camera = nullptr;
    eng::GameObject* podium = nullptr;        // the orbit centre
    eng::GameObject* model = nullptr;         // what a drag spins (the weapons' parent)
    eng::input::Rect area{0, 0.2f, 1, 0.6f};  // the drag area, in fractions of the screen
    eng::GameObject* areaWidget = nullptr;    // or a widget's rect, as laid out
    float distance = 6, height = 1.5f;
    float rotationSpeed = 2, lerpSpeed = 3;
};
void addShowroomSpin(eng::Engine& e, const ShowroomParts& parts);

}  // namespace game::player
