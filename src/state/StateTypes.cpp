/*
 * Registers the platform's UI and audio types, then the text-reveal components that build on them.
 */
#include "state/StateTypes.h"

#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "state/Typewriter.h"
#include "state/typeInfo.h"
#include "state/typerwriterDesc.h"
#include "state/typewriterselection.h"

namespace game {

void registerStateTypes() {
    // The modules its components use, first.
    eng::ui::registerUiTypes();
    eng::audio::registerAudioTypes();
    // A new component in this module has to be added to this list to be registered.
    eng::registerTypes<Typewriter, typeInfo, typerwriterDesc, typewriterselection>();
}

}  // namespace game
