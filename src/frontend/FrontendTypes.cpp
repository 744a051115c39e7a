/*
 * Registers the menus' component types with the engine's type registry, together with the types of
 * the platform and state modules they use. One call to the function below covers both, in the
 * order dependencies first, menu components last.
 */
#include "frontend/FrontendTypes.h"

#include "frontend/BarAnimator.h"
#include "frontend/CarRotate.h"
#include "frontend/CarSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/LoadMenu.h"
#include "frontend/LoadingAnimation.h"
#include "frontend/MenuController.h"
#include "frontend/Modeselection.h"
#include "frontend/RepeatOnEnable.h"
#include "frontend/ShareAppLink.h"
#include "frontend/UIShine.h"
#include "frontend/WeaponStats.h"
#include "frontend/menupanel.h"
#include "frontend/privacy_policy.h"
#include "frontend/quitButton.h"
#include "frontend/slidein.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "state/StateTypes.h"

namespace game {

void registerFrontendTypes() {
    // The modules its components use, first.
    eng::ui::registerUiTypes();
    eng::tween::registerTweenTypes();
    eng::audio::registerAudioTypes();
    eng::render::registerRenderTypes();
    game::registerStateTypes();
    // One call registers the whole list. A component added to the menus needs its header above and
    // its class name here to be registered with the rest; the order within the list differs from
    // the order of the includes.
    eng::registerTypes<BarAnimator, CarRotate, CarSelection, LevelSelection, LoadMenu, LoadingAnimation,
                       MenuController, Modeselection, RepeatOnEnable, ShareAppLink, UIShine, menupanel,
                       privacy_policy, quitButton, slidein, WeaponStats>();
}

}  // namespace game
