/*
 * Builds the two persistent ad objects from the SDK layer's configuration, or from the default
 * configuration when the engine has no SDK layer. Each function first looks for its component and
 * returns that object if it is found, so repeated calls don't add a second one. Otherwise it
 * creates the object inside a batch, hands the ids to the components through their initialisers
 * and marks the object to survive scene loads.
 */
#include "ads/AdManager.h"

#include "ads/AdContext.h"
#include "ads/AdSdkController.h"
#include "ads/AdaptiveBannerAD.h"
#include "ads/AllAdsSettings.h"
#include "ads/AppOpenAppAdCode.h"
#include "platform/core/Engine.h"
#include "platform/runtime/PlatformServices.h"

namespace game {

eng::GameObject& createAdManager(eng::Engine& e) {
    // Runs before the early return, so the bridge is requested even when the manager already
    // exists.
    installAdManagerBridge(e);
    // A manager that is being destroyed doesn't count as existing; a new object is made in its
    // place.
    if (auto* existing = e.findObjectOfType<AllAdsSettings>(true); existing && !existing->isDestroying())
        return existing->gameObject();

    const eng::sdk::SdkLayer* sdk = eng::sdkLayer(e);
    const eng::os::Config config = sdk ? sdk->config() : eng::os::Config::defaults();

    auto batch = e.batch();
    eng::GameObject& go = e.createObject(kAdManagerObjectName);
    go.AddComponent<AllAdsSettings>([&](AllAdsSettings& a) {
        a.BannerAdUnitId = config.primary.banner;
        a.RectBannerAdUnitId = config.primary.rect;
        a.interstitialAdUnitId = config.primary.interstitial;
        a.rewardedAdUnitId = config.primary.rewarded;
        a.secondaryId = config.secondary.gameId;
        a.VIDEO_PLACEMENT = config.secondary.interstitialPlacement;
        a.REWARDED_VIDEO_PLACEMENT = config.secondary.rewardedPlacement;
    });
    go.AddComponent<AdSdkController>([&](AdSdkController& c) {
        c._appOpenAdUnit = config.primary.appOpen;
        c.testDeviceId = config.primary.testDeviceId;
        c.requestKeyword = config.primary.requestKeyword;
    });
    go.AddComponent<AdaptiveBannerAD>(
        [&](AdaptiveBannerAD& b) { b._AdaptiveAdUnit = config.primary.adaptive; });
    e.dontDestroyOnLoad(go);
    return go;
}

eng::GameObject& createAppOpenAd(eng::Engine& e) {
    if (auto* existing = e.findObjectOfType<AppOpenAppAdCode>(true); existing && !existing->isDestroying())
        return existing->gameObject();
    eng::sdk::SdkLayer* sdk = eng::sdkLayer(e);
    const eng::os::Config config = sdk ? sdk->config() : eng::os::Config::defaults();
    auto batch = e.batch();
    eng::GameObject& go = e.createObject(kAppOpenAdObjectName);
    go.AddComponent<AppOpenAppAdCode>([&](AppOpenAppAdCode& a) {
        // In a development build, or with an empty list, AD_UNIT_ID keeps the component's own
        // default. The empty check also guards front(). Without an SDK layer developmentBuild is
        // false, so the first id of the default configuration is used if there is one.
        if (!ads::developmentBuild(sdk) && !config.primary.appOpen.empty())
            a.AD_UNIT_ID = config.primary.appOpen.front();
    });
    e.dontDestroyOnLoad(go);
    return go;
}

}  // namespace game
