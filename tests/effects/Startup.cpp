// The test program's start-up: it registers the component types of the effects module and those it uses, as
// the game registers every module's at its own.
#include "effects/EffectsTypes.h"

namespace {

const bool kRegistered = [] {
    game::effects::registerEffectsTypes();
    return true;
}();

}  // namespace
