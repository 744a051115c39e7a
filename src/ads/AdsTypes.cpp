/*
 * Registers the seven ad components with the engine's type registry in one call. A component added
 * to this module has to join the registerTypes list, with its header included here, since the
 * template needs the complete class.
 */
#include "ads/AdsTypes.h"

#include "ads/AdSdkController.h"
#include "ads/AdaptiveBannerAD.h"
#include "ads/AllAdsSettings.h"
#include "ads/AppOpenAppAdCode.h"
#include "ads/ScreenViewLogger.h"
#include "ads/UserConsent_Info.h"
#include "ads/paneladscript.h"
#include "frontend/FrontendTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "state/StateTypes.h"

namespace game {

void registerAdsTypes() {
    // The modules its components use, first.
    eng::audio::registerAudioTypes();
    game::registerStateTypes();
    game::registerFrontendTypes();
    eng::registerTypes<AdSdkController, AdaptiveBannerAD, AllAdsSettings, AppOpenAppAdCode, ScreenViewLogger,
                       UserConsent_Info, paneladscript>();
}

}  // namespace game
