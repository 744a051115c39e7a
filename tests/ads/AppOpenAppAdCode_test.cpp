/*
 * Drives the app-open ad component through a simulated world and checks the ad requests, shows and
 * destroys that it leaves in the trace. Most tests wait three seconds so that the delayed load has
 * finished, then send the application to the background and back, which is what triggers a show. A
 * few frames are run after each switch before the results are read. The remaining cases cover what
 * prevents a load or a show, how the volume follows the switches, and what happens after an ad is
 * dismissed or fails to load.
 */
#include "ads/AppOpenAppAdCode.h"

#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "support/ParamNames.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;
using eng::audio::AudioListener;

AppOpenAppAdCode& addAppOpen(AdsWorld& w) {
    return w.engine().createObject("app open").AddComponent<AppOpenAppAdCode>([](AppOpenAppAdCode& a) {
        a.AD_UNIT_ID = "appopen-single";
    });
}

TEST(AppOpenAppAdCode, LoadsTwoSecondsAfterItStarts) {
    AdsWorld w;
    AppOpenAppAdCode& a = addAppOpen(w);
    // The clock stops just short of the two-second mark, then at 2.1 seconds, when the request
    // must exist, and at 2.7 seconds, when the ad must have arrived.
    w.wait(1.9);
    EXPECT_TRUE(w.ads().starting("request primary app_open").empty());
    w.wait(0.2);
    EXPECT_TRUE(w.ads().has("request primary app_open appopen-single"));
    w.wait(0.6);
    EXPECT_TRUE(a.holdsAd());
    EXPECT_TRUE(a.IsAdAvailable());
    EXPECT_EQ(AppOpenAppAdCode::instance.get(), &a);
}

TEST(AppOpenAppAdCode, SmallDevicesNeitherLoadNorListen) {
    AdsWorld w({.memoryMB = 1000});
    addAppOpen(w);
    w.wait(3.0);
    w.rt().applicationPause(true);
    w.frames(2);
    // The untouched volume shows that the pause was not handled at all, since a listening
    // component would have set it to 0.
    EXPECT_EQ(AudioListener::volume(), 1.f) << "not listening, so not muting";
    EXPECT_TRUE(w.ads().all().empty());
}

TEST(AppOpenAppAdCode, TheBackgroundMutesAndTheForegroundRestoresTheVolumeBeforeTheAdShows) {
    AdsWorld w;
    addAppOpen(w);
    w.wait(3.0);
    // A value other than 0 or 1 tells a fixed reset to 1 apart from restoring the earlier volume.
    AudioListener::setVolume(0.4f);
    w.rt().applicationPause(true);
    w.frames(2);
    EXPECT_EQ(AudioListener::volume(), 0.f);

    // No valid volume is negative, so the last check also fails if the ad is never shown.
    float volumeAtShow = -1;
    w.sdk().setAdObserver([&](const eng::sdk::AdTrace& t) {
        // Reading the volume inside the show event proves the order: sound is back before the ad
        // appears.
        if (t.kind == "show") volumeAtShow = AudioListener::volume();
    });
    w.rt().applicationPause(false);
    w.frames(2);
    EXPECT_EQ(AudioListener::volume(), 1.f) << "1 whatever it was before";
    EXPECT_EQ(volumeAtShow, 1.f);
}

struct Age {
    std::chrono::seconds age;
    bool shows;
};

class AppOpenAge : public ::testing::TestWithParam<Age> {};

TEST_P(AppOpenAge, ShownOnForegroundWhileLessThanFourHoursOld) {
    AdsWorld w;
    addAppOpen(w);
    w.wait(3.0);
    // The age is added after the ad has loaded, so it counts against an ad already held.
    w.passCalendarTime(GetParam().age);
    w.rt().applicationPause(true);
    w.rt().applicationPause(false);
    w.frames(2);
    EXPECT_EQ(w.ads().has("show primary app_open appopen-single"), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Ads, AppOpenAge,
                         ::testing::Values(Age{3h + 59min, true}, Age{3h + 59min + 59s, true}, Age{4h, false},
                                           Age{24h, false}),
                         [](const auto& info) {
                             return "After" + testsupport::durationName(info.param.age);
                         });

TEST(AppOpenAppAdCode, IgnoresTheAdManagersOpenAdFlag) {
    AdsWorld w;
    addAppOpen(w);
    w.wait(3.0);
    AllAdsSettings::_AdShownCheckForAppOpen = true;
    w.rt().applicationPause(true);
    w.rt().applicationPause(false);
    w.frames(2);
    EXPECT_TRUE(w.ads().has("show primary app_open appopen-single"));
}

TEST(AppOpenAppAdCode, ShowsNothingWithoutInternet) {
    AdsWorld w;
    AppOpenAppAdCode& a = addAppOpen(w);
    w.wait(3.0);
    // Makes sure an ad is ready, so that the missing show is due to the connection cut afterwards.
    ASSERT_TRUE(a.IsAdAvailable());
    w.device().setInternet(false);
    w.rt().applicationPause(true);
    w.rt().applicationPause(false);
    w.frames(2);
    EXPECT_TRUE(w.ads().starting("show").empty());
}

TEST(AppOpenAppAdCode, ADismissedAdIsReplacedByAFreshLoad) {
    AdsWorld w;
    AppOpenAppAdCode& a = addAppOpen(w);
    w.wait(3.0);
    w.rt().applicationPause(true);
    w.rt().applicationPause(false);
    w.frames(2);
    EXPECT_TRUE(a.isShowingAd);
    // A second trip to the background while the ad is still open must not start another show.
    w.rt().applicationPause(true);
    w.rt().applicationPause(false);
    w.frames(2);
    EXPECT_EQ(w.ads().starting("show").size(), 1u) << "not shown twice while showing";

    ASSERT_TRUE(w.sdk().closeFullScreenAd());
    w.frames(2);
    EXPECT_FALSE(a.isShowingAd);
    EXPECT_TRUE(w.ads().has("destroy primary app_open appopen-single"));
    // The second request is already there two frames after closing, so the two-second start delay
    // does not apply to a reload.
    EXPECT_EQ(w.ads().count("request primary app_open appopen-single"), 2);
    w.wait(0.6);
    EXPECT_TRUE(a.IsAdAvailable());
}

TEST(AppOpenAppAdCode, AFailedLoadLeavesNoAd) {
    AdsWorld w;
    w.sdk().primary().setBehaviour({.fill = false});
    AppOpenAppAdCode& a = addAppOpen(w);
    w.wait(3.0);
    EXPECT_FALSE(a.holdsAd());
    // Ads could be filled again from here on, so a retry on returning to the foreground would
    // succeed and be noticed; the request count must stay at 1.
    w.sdk().primary().setBehaviour({.fill = true});
    w.rt().applicationPause(true);
    w.rt().applicationPause(false);
    w.wait(1.0);
    EXPECT_EQ(w.ads().starting("request").size(), 1u) << "no retry";
    EXPECT_FALSE(a.holdsAd());
}

}  // namespace
}  // namespace game::testing
