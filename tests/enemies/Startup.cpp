// The test program's start-up: it registers the component types of the enemies module and those it uses, as
// the game registers every module's at its own.
#include "enemies/EnemiesTypes.h"

namespace {

const bool kRegistered = [] {
    game::registerEnemiesTypes();
    return true;
}();

}  // namespace
