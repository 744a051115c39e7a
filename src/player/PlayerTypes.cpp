/*
 * Registers the player components with the engine's type registry, after the platform and state
 * modules they build on. The function keeps no record of having run, so a second call repeats
 * every registration call.
 */
#include "player/PlayerTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/touchpad/TouchpadTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/CFX_Demo_RotateCamera.h"
#include "player/FPSInputControllerMobile.h"
#include "player/FirstPersonExample.h"
#include "player/MyCamera.h"
#include "player/My_Cam_Hori_Movement.h"
#include "player/My_Drag.h"
#include "player/PinchMove2.h"
#include "player/PinchMove3.h"
#include "player/PinchVerticalTranslation.h"
#include "player/PlayerCameraController.h"
#include "player/Rotator.h"
#include "player/TouchRotate.h"
#include "player/TouchRotation.h"
#include "player/WeaponFit.h"
#include "player/cameraRot.h"
#include "player/cameradrag.h"
#include "player/camerarotate.h"
#include "player/dragcamera.h"
#include "player/facecamera.h"
#include "player/ladder.h"
#include "player/playercontroller.h"
#include "player/playerrotate.h"
#include "player/rotatearoundpl.h"
#include "player/weaponselector.h"
#include "state/StateTypes.h"

namespace game {

void registerPlayerTypes() {
    // The modules its components use, first.
    eng::touchpad::registerTouchpadTypes();
    eng::tween::registerTweenTypes();
    eng::physics::registerPhysicsTypes();
    eng::render::registerRenderTypes();
    eng::ui::registerUiTypes();
    eng::audio::registerAudioTypes();
    eng::anim::registerAnimTypes();
    // State types belong to the game, not the platform, but they too are registered before the
    // player components.
    game::registerStateTypes();
    // A new player component needs its header included above and its class added to this list.
    // HorizontalDragSpin is listed as well as My_Cam_Hori_Movement, which derives from it and
    // reflects its fields through the base's shared helper. The order of the remaining names is
    // alphabetical, with capitals before lower case.
    eng::registerTypes<HorizontalDragSpin, CFX_Demo_RotateCamera, FPSInputControllerMobile,
                       FirstPersonExample, MyCamera, My_Cam_Hori_Movement, My_Drag, PinchMove2, PinchMove3,
                       PinchVerticalTranslation, PlayerCameraController, Rotator, TouchRotate, TouchRotation,
                       WeaponFit, cameraRot, cameradrag, camerarotate, dragcamera, facecamera, ladder,
                       playercontroller, playerrotate, rotatearoundpl, weaponselector>();
}

}  // namespace game
