/*
 * Makes the component types of a mission scene known to the type registry through a single call.
 * That call first runs the registration functions of the platform and game modules, then registers
 * the mission components themselves in one batch. The long include list supplies the class
 * definitions that the batch names as template arguments.
 */
#include "mission/MissionTypes.h"

#include "effects/EffectsTypes.h"
#include "enemies/EnemiesTypes.h"
#include "frontend/FrontendTypes.h"
#include "mission/ChaseWhenPlaying.h"
#include "mission/CoinsCollection.h"
#include "mission/EnemyHealth.h"
#include "mission/GameController.h"
#include "mission/GameManagerBullet.h"
#include "mission/HideObject.h"
#include "mission/IncreaseSpeed.h"
#include "mission/LevelComplete.h"
#include "mission/LevelCompleteReward.h"
#include "mission/MovePlane.h"
#include "mission/OutOfTime.h"
#include "mission/PlayerController.h"
#include "mission/ReloadAnimationCheck.h"
#include "mission/SaveEvent.h"
#include "mission/Timer.h"
#include "mission/VehicleRoute.h"
#include "mission/activate_cars.h"
#include "mission/assignflare.h"
#include "mission/disableMuzzle.h"
#include "mission/disablePause.h"
#include "mission/effecttransition.h"
#include "mission/environment_manager.h"
#include "mission/fadeEffect.h"
#include "mission/fadeeffect1.h"
#include "mission/gameover.h"
#include "mission/globalVolumeTuner.h"
#include "mission/gotomain.h"
#include "mission/hide_objects_main.h"
#include "mission/hidefadeeffect.h"
#include "mission/hidefinal.h"
#include "mission/liveAnimation.h"
#include "mission/moveCamera.h"
#include "mission/playEffect.h"
#include "mission/playstarsound.h"
#include "mission/smokingscript.h"
#include "mission/weaponActive.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/ballistics/BallisticsTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/minimap/MinimapTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/touchpad/TouchpadTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "state/StateTypes.h"

namespace game {

// Holds no state of its own and has no guard against a second call; what a repeat does is up to
// the functions it calls.
void registerMissionTypes() {
    // The modules its components use, first.
    game::effects::registerEffectsTypes();
    // The platform modules come as one block, followed by the state, frontend, enemies and player
    // modules of the game. A new module that mission components depend on belongs in this part,
    // ahead of the batch.
    eng::ui::registerUiTypes();
    eng::audio::registerAudioTypes();
    eng::anim::registerAnimTypes();
    eng::minimap::registerMinimapTypes();
    eng::ballistics::registerBallisticsTypes();
    eng::physics::registerPhysicsTypes();
    eng::render::registerRenderTypes();
    eng::tween::registerTweenTypes();
    eng::touchpad::registerTouchpadTypes();
    game::registerStateTypes();
    game::registerFrontendTypes();
    game::registerEnemiesTypes();
    game::registerPlayerTypes();
    // A new mission component needs two edits here: its header among the includes and its class
    // name in this list. The names stand in the same order as the mission includes, so the two can
    // be compared entry by entry. Classes such as MovePlane, which expose no fields, still supply
    // a kTypeName and an empty reflect.
    eng::registerTypes<ChaseWhenPlaying, CoinsCollection, EnemyHealth, GameController, GameManagerBullet,
                       HideObject, IncreaseSpeed, LevelComplete, LevelCompleteReward, MovePlane, OutOfTime,
                       PlayerController, ReloadAnimationCheck, SaveEvent, Timer, VehicleRoute, activate_cars,
                       assignflare, disableMuzzle, disablePause, effecttransition, environment_manager,
                       fadeEffect, fadeeffect1, gameover, globalVolumeTuner, gotomain, hide_objects_main,
                       hidefadeeffect, hidefinal, liveAnimation, moveCamera, playEffect, playstarsound,
                       smokingscript, weaponActive>();
}

}  // namespace game
