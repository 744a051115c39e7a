/*
 * Makes the effect components known to the engine's type registry through a single call. That call
 * first runs the registration of the modules these components build on, then adds the components
 * themselves as one list. The headers above are needed because the list names every class as a
 * template argument.
 */
#include "effects/EffectsTypes.h"

#include "effects/AS_Environment.h"
#include "effects/FPSParticleSystemScaler.h"
#include "effects/GerstnerDisplace.h"
#include "effects/ImpactSounds.h"
#include "effects/Lightflicker.h"
#include "effects/MaterialType.h"
#include "effects/Scaler.h"
#include "effects/ShotEffects.h"
#include "effects/assetUrl.h"
#include "effects/dispersePixels.h"
#include "effects/dispersePixelsInitiator.h"
#include "effects/limitFramerate.h"
#include "effects/magicEffectButton.h"
#include "effects/moveLimit.h"
#include "effects/offreflection.h"
#include "effects/offset.h"
#include "effects/particleHomecoming.h"
#include "effects/rotateButton.h"
#include "effects/selfDestroy.h"
#include "effects/shakeEffect.h"
#include "effects/starsAnim.h"
#include "effects/sunSlider.h"
#include "effects/testt.h"
#include "effects/toggleControlSingle.h"
#include "effects/toggleParticleSystem.h"
#include "effects/trailRenderer.h"
#include "effects/trailTransparent.h"
#include "effects/watermove.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/ballistics/BallisticsTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "state/StateTypes.h"

namespace game::effects {

void registerEffectsTypes() {
    // The modules its components use, first.
    eng::ui::registerUiTypes();
    // ImpactSounds plays its clips through an AudioSource.
    eng::audio::registerAudioTypes();
    eng::anim::registerAnimTypes();
    // Lightflicker keeps a reference to a Light, and ShotEffects creates particle systems and line
    // renderers.
    eng::render::registerRenderTypes();
    // ImpactSounds and ShotEffects both subscribe to the BallisticsWorld.
    eng::ballistics::registerBallisticsTypes();
    game::registerStateTypes();
    // A new component of this folder needs its include above and its entry here. The order within
    // the list differs from the includes: ShotEffects stands last.
    eng::registerTypes<AS_Environment, FPSParticleSystemScaler, GerstnerDisplace, ImpactSounds, Lightflicker,
                       MaterialType, Scaler, assetUrl, dispersePixels, dispersePixelsInitiator,
                       limitFramerate, magicEffectButton, moveLimit, offreflection, offset,
                       particleHomecoming, rotateButton, selfDestroy, shakeEffect, starsAnim, sunSlider,
                       testt, toggleControlSingle, toggleParticleSystem, trailRenderer, trailTransparent,
                       watermove, ShotEffects>();
}

}  // namespace game::effects
