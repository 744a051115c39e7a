/*
 * Assembles two sets of components on objects the caller supplies: the sniper's aim and controls,
 * and the showroom's camera with its drag spin. In the showroom the parts cooperate through static
 * flags: My_Drag reports a drag, the spin control turns the model and pauses MyCamera.
 */
#include "player/Rigs.h"

#include "platform/touchpad/TouchPad.h"
#include "player/AimSensitivity.h"
#include "player/FPSInputControllerMobile.h"
#include "player/FirstPersonExample.h"
#include "player/MyCamera.h"
#include "player/My_Cam_Hori_Movement.h"
#include "player/My_Drag.h"

namespace game::player {

SniperRig addSniperRig(eng::Engine& e, const SniperRigParts& parts) {
    SniperRig rig;
    // Without a player or camera nothing is changed and the default rig is returned.
    if (!parts.player || !parts.camera) return rig;
    auto batch = e.batch();
    // Tagged before FirstPersonExample is added, because its Awake finds the camera by this tag.
    parts.camera->tag = "MainCamera";
    bindTouchSensitivity(parts.touchSensitivity);
    // An existing TouchPad is kept, so a second one is not created.
    if (parts.addTouchPad && !e.findObjectOfType<eng::touchpad::TouchPad>(true))
        eng::touchpad::create(e, "TouchPad", eng::touchpad::gridLayout());
    rig.aim = &parts.player->AddComponent<FirstPersonExample>(
        [&](FirstPersonExample& f) { f.weaponForRotation = parts.weapon; });
    rig.controls = &parts.player->AddComponent<FPSInputControllerMobile>([&](FPSInputControllerMobile& c) {
        c.zoomValueObject = parts.scope;
        c.senValue = parts.senValue;
        c.zoomslider = parts.zoomslider;
    });
    return rig;
}

void addShowroomSpin(eng::Engine& e, const ShowroomParts& parts) {
    if (!parts.camera || !parts.podium) return;
    auto batch = e.batch();
    parts.camera->AddComponent<MyCamera>([&](MyCamera& c) {
        c.target = parts.podium;
        c.distance = parts.distance;
        c.height = parts.height;
    });
    auto& area = e.createObject("DragArea");
    area.AddComponent<My_Drag>([&](My_Drag& d) {
        d.rectX = parts.area.x;
        d.rectY = parts.area.y;
        d.rectWidth = parts.area.width;
        d.rectHeight = parts.area.height;
        d.areaWidget = parts.areaWidget;
    });
    // Without a model the camera and drag area are still set up, but nothing spins.
    if (parts.model)
        area.AddComponent<My_Cam_Hori_Movement>([&](My_Cam_Hori_Movement& m) {
            m.target = parts.model;
            m.rotationSpeed = parts.rotationSpeed;
            m.lerpSpeed = parts.lerpSpeed;
        });
}

}  // namespace game::player
