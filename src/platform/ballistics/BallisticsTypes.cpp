/*
 * Registers the package's components with the engine's type registry, after calling the
 * registration of each module those components build on: physics, render, animation, audio,
 * touchpad and UI.
 */
#include "platform/ballistics/BallisticsTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/ballistics/BulletTimeCamera.h"
#include "platform/ballistics/HitMarker.h"
#include "platform/ballistics/SniperControls.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/ballistics/SniperScope.h"
#include "platform/ballistics/SniperSoldier.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/touchpad/TouchpadTypes.h"
#include "platform/ui/UiTypes.h"

namespace eng::ballistics {

void registerBallisticsTypes() {
    // The modules its components use, first.
    eng::physics::registerPhysicsTypes();
    eng::render::registerRenderTypes();
    eng::anim::registerAnimTypes();
    eng::audio::registerAudioTypes();
    eng::touchpad::registerTouchpadTypes();
    eng::ui::registerUiTypes();
    // BulletReceiver is left out because it is a plain interface, not a Component. A new component
    // in this package has to be added to this list to be registered here.
    eng::registerTypes<Hitbox, BulletTimeCamera, HitMarker, SniperControls, SniperRifle, SniperScope,
                       SniperSoldier>();
}

}  // namespace eng::ballistics
