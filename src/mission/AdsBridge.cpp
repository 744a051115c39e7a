/*
 * Passes each free function on to the one implementation held in a file-local pointer. The pointer
 * is tested on every call, so install may set, swap or clear it between calls and the next call
 * follows the change.
 */
#include "mission/AdsBridge.h"

namespace game::adsbridge {

namespace {
// A plain pointer, neither deleted nor locked here, so install and the forwarding calls belong on
// one thread.
AdsBridge* g_bridge = nullptr;
}

void install(AdsBridge* bridge) {
    g_bridge = bridge;
}
AdsBridge* installed() {
    return g_bridge;
}

void ShowBannerAd(int position) {
    if (g_bridge) g_bridge->ShowBannerAd(position);
}
void HideBannerAd() {
    if (g_bridge) g_bridge->HideBannerAd();
}
void HideBannerAdGameplay() {
    if (g_bridge) g_bridge->HideBannerAdGameplay();
}
void ShowRectBannerAd(int position) {
    if (g_bridge) g_bridge->ShowRectBannerAd(position);
}
void HideRectBannerAd() {
    if (g_bridge) g_bridge->HideRectBannerAd();
}
void HideRectBannerAdGameplay() {
    if (g_bridge) g_bridge->HideRectBannerAdGameplay();
}
void ShowPrimaryInterstitialSecondaryAd() {
    if (g_bridge) g_bridge->ShowPrimaryInterstitialSecondaryAd();
}
void ShowSecondaryRewardedVideo() {
    if (g_bridge) g_bridge->ShowSecondaryRewardedVideo();
}
void ShowAdaptiveBannerAd() {
    if (g_bridge) g_bridge->ShowAdaptiveBannerAd();
}
void HideAdaptiveBannerAd() {
    if (g_bridge) g_bridge->HideAdaptiveBannerAd();
}
void LogEvent(std::string_view name) {
    if (g_bridge) g_bridge->LogEvent(name);
}

}  // namespace game::adsbridge
