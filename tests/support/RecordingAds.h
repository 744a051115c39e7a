#pragma once
// An ad bridge that records what the menus and the mission ask of the ad manager: every call as
// "Op" or "Op(arg)", the analytics events apart. Installed in a test's engine in place of the ad
// manager's.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/AdsBridge.h"

namespace testsupport {

class RecordingAds : public game::AdsBridge {
  public:
    std::vector<std::string> calls;
    std::vector<std::string> events;
    bool onceShown = false;
    // What the ad manager does when a rewarded video is asked for (nothing: the video never pays).
    std::function<void()> onRewardedVideo;

    void initMainMenuADs() override { record("initMainMenuADs"); }
    void ShowBannerAd(int p) override { record("ShowBannerAd", p); }
    void HideBannerAd() override { record("HideBannerAd"); }
    void HideBannerAdGameplay() override { record("HideBannerAdGameplay"); }
    void ShowRectBannerAd(int p) override { record("ShowRectBannerAd", p); }
    void HideRectBannerAd() override { record("HideRectBannerAd"); }
    void HideRectBannerAdGameplay() override { record("HideRectBannerAdGameplay"); }
    void ShowAdaptiveBannerAd() override { record("ShowAdaptiveBannerAd"); }
    void HideAdaptiveBannerAd() override { record("HideAdaptiveBannerAd"); }
    void ShowInterstitialSplashAd() override { record("ShowInterstitialSplashAd"); }
    void ShowPrimaryInterstitialSecondaryAd() override { record("ShowPrimaryInterstitialSecondaryAd"); }
    void ShowInterstitialAd2() override { record("ShowInterstitialAd2"); }
    void ShowSecondaryRewardedVideo() override {
        record("ShowSecondaryRewardedVideo");
        if (onRewardedVideo) onRewardedVideo();
    }
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    bool interstitialOnceShown() const override { return onceShown; }
    void setInterstitialOnceShown(bool on) override { onceShown = on; }

    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

  private:
    void record(const char* op) { calls.emplace_back(op); }
    void record(const char* op, int arg) {
        calls.push_back(std::string(op) + "(" + std::to_string(arg) + ")");
    }
};

}  // namespace testsupport
