// The test program's start-up: it registers the component types of the whole game, as the
// game registers every module's at its own, and the range's walker.
#include "RangeFixture.h"
#include "content/ContentTypes.h"

namespace {

const bool kRegistered = [] {
    game::content::registerContentTypes();
    return eng::registerTypes<autoplaytest::Walk>();
}();

}  // namespace
