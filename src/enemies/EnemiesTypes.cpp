/*
 * Registers this module's component types with the engine in a single call, after the modules they
 * build on. The call brings in the platform modules first, then the game's state and effects, and
 * adds the enemy components last.
 */
#include "enemies/EnemiesTypes.h"

#include "effects/EffectsTypes.h"
#include "enemies/AIShoot.h"
#include "enemies/BulletFly.h"
#include "enemies/ExplodingVehicle.h"
#include "enemies/ExplosiveBarrel.h"
#include "enemies/Health.h"
#include "enemies/PlayerHealth.h"
#include "enemies/ShotDamage.h"
#include "enemies/SimpleEnemyAIBehavior.h"
#include "enemies/addforce.h"
#include "enemies/disableChildrenColliders.h"
#include "enemies/enemyMovement.h"
#include "enemies/explosionForce.h"
#include "enemies/linerendererEnemy.h"
#include "enemies/pathobject.h"
#include "enemies/playerVisibility.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "state/StateTypes.h"

namespace game {

void registerEnemiesTypes() {
    // The modules its components use, first.
    eng::anim::registerAnimTypes();
    eng::physics::registerPhysicsTypes();
    eng::render::registerRenderTypes();
    eng::ui::registerUiTypes();
    eng::audio::registerAudioTypes();
    eng::nav::registerNavTypes();
    // The game's own modules follow the platform ones; AIShoot uses the effects module and
    // BulletFly reads the state module.
    game::registerStateTypes();
    game::effects::registerEffectsTypes();
    // A new enemy component needs its include above and its name in this list.
    eng::registerTypes<AIShoot, BulletFly, ExplodingVehicle, ExplosiveBarrel, Health, PlayerHealth,
                       ShotDamage, SimpleEnemyAIBehavior, addforce, disableChildrenColliders, enemyMovement,
                       explosionForce, linerendererEnemy, pathobject, playerVisibility>();
}

}  // namespace game
