// The test program's start-up: it registers the component types of the player module and those it uses, as
// the game registers every module's at its own.
#include "player/PlayerTypes.h"

namespace {

const bool kRegistered = [] {
    game::registerPlayerTypes();
    return true;
}();

}  // namespace
