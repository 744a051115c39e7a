// The test program's start-up: it registers the component types of the ads module, as the
// game registers every module's at its own.
#include "ads/AdsTypes.h"

namespace {

const bool kRegistered = [] {
    game::registerAdsTypes();
    return true;
}();

}  // namespace
