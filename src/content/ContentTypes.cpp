/*
 * Gathers the component types that scenes are built from into the type registry, by calling one
 * registration function per game or engine module and then adding the content's own types. It
 * keeps no state here; registerContent runs it before it defines the scene list, so the types are
 * known by the time a scene builder adds components.
 */
#include "content/ContentTypes.h"

#include "ads/AdsTypes.h"
#include "content/LevelBuild.h"
#include "content/SceneLighting.h"
#include "effects/EffectsTypes.h"
#include "enemies/EnemiesTypes.h"
#include "frontend/FrontendTypes.h"
#include "mission/MissionTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/ballistics/BallisticsTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/minimap/MinimapTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenery/SceneryTypes.h"
#include "platform/touchpad/TouchpadTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "state/StateTypes.h"

namespace game::content {

void registerContentTypes() {
    // Every module the scenes are built from: the whole game.
    game::registerStateTypes();
    game::effects::registerEffectsTypes();
    game::registerPlayerTypes();
    game::registerEnemiesTypes();
    game::registerFrontendTypes();
    game::registerMissionTypes();
    game::registerAdsTypes();
    eng::ballistics::registerBallisticsTypes();
    eng::minimap::registerMinimapTypes();
    eng::anim::registerAnimTypes();
    eng::touchpad::registerTouchpadTypes();
    eng::tween::registerTweenTypes();
    eng::nav::registerNavTypes();
    eng::physics::registerPhysicsTypes();
    eng::render::registerRenderTypes();
    eng::scenery::registerSceneryTypes();
    eng::ui::registerUiTypes();
    eng::audio::registerAudioTypes();
    // The content's own two types are named directly as template arguments, where each module
    // above brings a function with its list.
    eng::registerTypes<LevelRoot, SkyLighting>();
}

}  // namespace game::content
