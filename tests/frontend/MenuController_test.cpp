/*
 * Drives the main menu scene through its controller and its buttons, then checks the stored
 * preferences, the recorded ad calls, the panels and the cash labels. Each test begins with a
 * freshly loaded scene over an in-memory store. Ad calls pile up in one recorder, including those
 * made by loading, so a test that compares the whole list clears it just before the step it
 * watches. Tests about start-up write their preferences first and load the scene a second time,
 * because the controller reads them as it starts.
 */
#include "frontend/MenuController.h"

#include "MenuFixture.h"
#include "frontend/Links.h"
#include "platform/os/config.h"
#include "platform/shell/Shell.h"
#include "platform/tween/TweenPath.h"

namespace {

using fetest::SceneTest;

class MenuTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        load("MainMenu");
        menu = &comp<game::MenuController>();
    }
    // The tests compare this with six equal strings, so one label that was not refreshed fails
    // them.
    std::vector<std::string> cashLabels() {
        std::vector<std::string> v;
        for (const char* n :
             {"MainCash", "WeaponCash", "SettingsCash", "LevelCash", "SettingsCashFooter", "ModeCash"})
            v.push_back(textOf(n));
        return v;
    }
    // The order is main, weapon, level, mode. SetScreens numbers them differently: 0 main, 1 mode,
    // 2 level, 3 weapon.
    std::vector<bool> panels() {
        return {active("MainPanel"), active("WeaponPanel"), active("LevelPanel"), active("ModePanel")};
    }
    // Points at the controller of the scene SetUp loaded; after another load, look the controller
    // up again.
    game::MenuController* menu = nullptr;
};

TEST_F(MenuTest, StartRunsTimeShowsTheBalanceSetsTheSlidersAndPlacesTheBanners) {
    prefs().setInt("TotalCash", 750);
    prefs().setInt("gameplaycoins", 1);
    // Stands for arriving from a paused game; without the reset to 1 the menu would stay frozen.
    e.time().timeScale = 0;
    ads.calls.clear();
    load("MainMenu");
    EXPECT_FLOAT_EQ(e.time().timeScale, 1.f);
    EXPECT_EQ(cashLabels(), std::vector<std::string>(6, "750"));
    EXPECT_EQ(prefs().getInt("coinsPurchaseFromMainmenu"), 1);
    EXPECT_EQ(prefs().getInt("gameplaycoins"), 0);
    EXPECT_EQ(ads.calls,
              (std::vector<std::string>{"initMainMenuADs", "ShowBannerAd(3)", "ShowAdaptiveBannerAd"}));
}

TEST_F(MenuTest, TheCoinStoreRemembersThePanelItWasOpenedFrom) {
    struct Case {
        int from;
        const char* flag;
        std::vector<bool> reopened;  // main, weapon, level, mode
    } cases[] = {{0, "MenuPanel", {true, false, false, false}},
                 {1, "GunPanel", {false, true, false, false}},
                 {2, "LevelPanel", {false, false, true, false}},
                 {3, "ModePanel", {false, false, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Translates the store's panel number into a SetScreens number: 0 and 2 are the same in
        // both, while 1 (weapon) becomes 3 and 3 (mode) becomes 1.
        menu->SetScreens(c.from == 0 ? 0 : c.from == 1 ? 3 : c.from == 2 ? 2 : 1);
        menu->coinsPlusButton(c.from);
        EXPECT_EQ(panels(), std::vector<bool>(4, false));
        // Exactly one flag may be set. The rounds share one store, so this also proves that the
        // flag of the previous round was cleared.
        for (const char* k : {"MenuPanel", "GunPanel", "LevelPanel", "ModePanel"})
            EXPECT_EQ(prefs().getInt(k), std::string(k) == c.flag ? 1 : 0) << k;
        menu->coinsPackBackButton();
        EXPECT_EQ(panels(), c.reopened);
    }
}

TEST_F(MenuTest, OpeningTheStoreFromTheMainPanelSwapsTheRectangleForTheBannerFirst) {
    ads.calls.clear();
    menu->coinsPlusButton(0);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"HideRectBannerAd", "ShowBannerAd(3)"}));
    ads.calls.clear();
    menu->coinsPlusButton(1);
    EXPECT_TRUE(ads.calls.empty()) << "only the main panel swaps the ads";
}

TEST_F(MenuTest, AnUnknownPanelClearsEveryFlagAndClosingReopensNothing) {
    // Sets the LevelPanel flag first, so that the unknown number 7 has something to clear.
    menu->coinsPlusButton(2);
    menu->coinsPlusButton(7);
    for (const char* k : {"MenuPanel", "GunPanel", "LevelPanel", "ModePanel"})
        EXPECT_EQ(prefs().getInt(k), 0) << k;
    menu->coinsPackBackButton();
    EXPECT_EQ(panels(), std::vector<bool>(4, false));
}

TEST_F(MenuTest, TheStoreOpensAndClosesFromTheButtonsBackToTheWeaponPanel) {
    press("WeaponsButton");
    press("WeaponCoinsPlus");
    EXPECT_TRUE(active("StorePanel"));
    EXPECT_EQ(panels(), std::vector<bool>(4, false));
    EXPECT_EQ(prefs().getInt("GunPanel"), 1);
    press("StorePackButton");
    // The pack is bought while the weapon panel is hidden, so its label has to show the new 200
    // once the panel is back.
    EXPECT_EQ(prefs().getInt("TotalCash"), 200);
    press("StoreCloseButton");
    EXPECT_FALSE(active("StorePanel"));
    EXPECT_EQ(panels(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(textOf("WeaponCash"), "200");
}

TEST_F(MenuTest, AGrantedMenuVideoPaysTwoHundredOnEveryLabel) {
    prefs().setInt("TotalCash", 1000);
    ads.calls.clear();
    press("FreeCashButton");
    // Marks the request as coming from this menu until the reward is granted, which sets it back
    // to 0. Pressing the button pays nothing by itself.
    EXPECT_EQ(prefs().getInt("MainmenuScene"), 1);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"ShowSecondaryRewardedVideo"});
    menu->updateCoinsFromWatchingAD();  // the ad manager grants the reward
    EXPECT_EQ(prefs().getInt("MainmenuScene"), 0);
    EXPECT_EQ(prefs().getInt("TotalCash"), 1200);
    EXPECT_EQ(cashLabels(), std::vector<std::string>(6, "1200"));
}

TEST_F(MenuTest, StoreCreditAndPackRefresh) {
    // Writing the store directly leaves the labels behind. The pack refresh only redraws them at
    // 50, while the store credit adds 200 first and gives 250.
    prefs().setInt("TotalCash", 50);
    menu->updateCoinsFromCoinsPack();
    EXPECT_EQ(cashLabels(), std::vector<std::string>(6, "50"));
    menu->updateCoinsFromStore();
    EXPECT_EQ(prefs().getInt("TotalCash"), 250);
    EXPECT_EQ(cashLabels(), std::vector<std::string>(6, "250"));
}

TEST_F(MenuTest, BannerAndRectangleSwaps) {
    // The order inside each list matters: a swap to the rectangle shows it before hiding the
    // banner, and a swap back hides the rectangle before showing the banner.
    struct Case {
        const char* op;
        std::vector<std::string> calls;
    } cases[] = {
        {"showbannerad", {"ShowBannerAd(3)"}},
        {"Hidebannerad", {"HideBannerAd"}},
        {"showrectangle", {"ShowRectBannerAd(3)", "HideBannerAd"}},
        {"HideRectangle", {"HideRectBannerAd", "ShowBannerAd(3)"}},
        {"showInterstitialThanSecondaryad", {"ShowPrimaryInterstitialSecondaryAd"}},
        {"showInterstitialOnly", {"ShowInterstitialAd2"}},
    };
    for (const Case& c : cases) {
        ads.calls.clear();
        ASSERT_TRUE(e.call(*menu, c.op)) << c.op;
        EXPECT_EQ(ads.calls, c.calls) << c.op;
    }
    // The settings panel brings the rectangle in and takes it away again.
    ads.calls.clear();
    press("SettingsButton");
    press("SettingsCloseButton");
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowRectBannerAd(3)", "HideBannerAd", "HideRectBannerAd",
                                                   "ShowBannerAd(3)"}));
}

TEST_F(MenuTest, TheStartInterstitialShowsAtMostOncePerRunEvenAcrossScenes) {
    press("PlayButton");
    // Play and closePanel can both bring up the interstitial, so the count of 1 covers the two
    // together.
    menu->closePanel();
    EXPECT_EQ(count("ShowInterstitialSplashAd"), 1);
    load("MainMenu");
    // The reloaded scene has a new controller, so the memory of having shown it must live outside
    // the controller; here the ad recorder keeps it.
    comp<game::MenuController>().closePanel();
    EXPECT_EQ(count("ShowInterstitialSplashAd"), 1);
    EXPECT_TRUE(ads.onceShown);
}

TEST_F(MenuTest, TheSideMenuFlipsItsArrowAndSlidesOutAndBack) {
    auto& path = *obj("SideMenu").GetComponent<eng::tween::TweenPath>();
    auto& arrow = obj("SideArrow").transform();
    // Read before the first toggle, since both later positions are measured from it.
    const float restX = obj("SideMenu").transform().localPosition().x;
    press("SideMenuToggle");
    EXPECT_TRUE(menu->isToggle);
    EXPECT_EQ(arrow.localScale(), (eng::Vec3{-1, 1, 1}));
    // The end value is an offset from where the menu stands, not a position: +120 slides it out
    // and -120 from there returns it to restX.
    EXPECT_EQ(path.endValue(), (eng::Vec3{120, 0, 0}));
    EXPECT_FALSE(path.isBackwards());
    run(0.5f);
    EXPECT_NEAR(obj("SideMenu").transform().localPosition().x, restX + 120, 0.01f);
    press("SideMenuToggle");
    EXPECT_FALSE(menu->isToggle);
    EXPECT_EQ(arrow.localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(path.endValue(), (eng::Vec3{-120, 0, 0}));
    run(0.5f);
    EXPECT_NEAR(obj("SideMenu").transform().localPosition().x, restX, 0.01f) << "back at rest";
}

TEST_F(MenuTest, SetScreensShowsOnlyTheChosenScreen) {
    menu->SetScreens(2);
    EXPECT_EQ(panels(), (std::vector<bool>{false, false, true, false}));
    // No screen has number 9, so the level panel is switched off and nothing replaces it.
    menu->SetScreens(9);
    EXPECT_EQ(panels(), std::vector<bool>(4, false));
}

TEST_F(MenuTest, ExitSalePopupAndStoreLinks) {
    press("SaleButton");
    EXPECT_TRUE(active("SaleDialog"));
    press("SaleCloseButton");
    EXPECT_FALSE(active("SaleDialog"));
    press("ExitButton");
    EXPECT_TRUE(active("ExitDialog"));
    EXPECT_FALSE(e.quitRequested());
    press("ExitYesButton");
    EXPECT_TRUE(e.quitRequested());
}

TEST_F(MenuTest, EveryWidgetOfTheMenuIsWiredToSomethingThatExists) {
    EXPECT_EQ(eng::ui::checkWiring(e), std::vector<std::string>{});
}

}  // namespace

namespace {

class MenuLinksTest : public fetest::SceneTest {
  protected:
    // The link settings outlive a test, so TearDown puts the defaults back for the tests that
    // follow.
    void SetUp() override {
        SceneTest::SetUp();
        eng::os::Config c;
        c.appId = "com.example.sniper";
        c.links.ratePrefix = "market://details?id=";
        c.links.moreGames = "https://store.example.com/dev?id=maker";
        game::applyFrontendConfig(c);
        eng::os::recordingOpener().opened.clear();
        load("MainMenu");
    }
    void TearDown() override {
        game::applyFrontendConfig(eng::os::Config{});
        SceneTest::TearDown();
    }
};

TEST_F(MenuLinksTest, RateOpensThisAppsStorePageAndMoreGamesTheMakersPage) {
    // The rate and more-games buttons sit in the side menu, which rests off the screen while
    // closed.
    press("SideMenuToggle");
    press("RateButton");
    press("MoreGamesButton");
    // The rate link is the configured prefix joined to the app id, while the more-games link is
    // opened just as configured.
    EXPECT_EQ(eng::os::recordingOpener().opened,
              (std::vector<std::string>{"market://details?id=com.example.sniper",
                                        "https://store.example.com/dev?id=maker"}));
}

}  // namespace
