/*
 * Drives the weapon screen of the main menu through its buttons and its component, then checks the
 * stored preferences against what the screen shows. Each test starts in a loaded menu with the
 * weapon screen opened. Buying, unlocking and selecting write preferences such as TotalCash and
 * PurchasedCar plus an index, and the labels, buttons and models have to agree with them.
 * Preferences set by a test after the load reach the screen only when something refreshes it, so
 * most tests call SelectCar next.
 */
#include "frontend/CarSelection.h"

#include "MenuFixture.h"
#include "frontend/MenuController.h"
#include "frontend/UIShine.h"

namespace {

using fetest::SceneTest;

class WeaponTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        load("MainMenu");
        press("WeaponsButton");
        cars = &comp<game::CarSelection>();
    }
    bool shine() { return cars->buybtn->GetComponent<game::UIShine>()->enabled(); }
    // Returns the index of the one active model, or -1 if none is; a second active model fails the
    // test at the expectation inside the loop.
    int shownModel() {
        int shown = -1;
        for (int k = 0; k < static_cast<int>(cars->myCars.size()); ++k)
            if (cars->myCars[k].Car->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one model at a time";
                shown = k;
            }
        return shown;
    }
    // Owned: "Ready", select on, buy off; not owned: the price, buy on, select off.
    void expectOwned(bool owned) {
        // Buying and selecting exclude each other, so a single flag settles the expected state of
        // both buttons, the price and the shine.
        EXPECT_EQ(cars->select->interactable, owned);
        EXPECT_EQ(cars->selectbtn->activeSelf(), owned);
        EXPECT_EQ(cars->selectbg->activeSelf(), owned);
        EXPECT_EQ(cars->buy->interactable, !owned);
        EXPECT_EQ(cars->buybtn->activeSelf(), !owned);
        EXPECT_EQ(cars->carpriceobjet->activeSelf(), !owned);
        EXPECT_EQ(shine(), !owned);
    }
    game::CarSelection* cars = nullptr;
};

TEST_F(WeaponTest, FirstVisitShowsTheFreeWeaponReadyToSelect) {
    EXPECT_EQ(prefs().getInt("PurchasedCar0"), 1);
    EXPECT_EQ(cars->SeclectedCarIndex, 0);
    EXPECT_EQ(shownModel(), 0);
    EXPECT_TRUE(cars->sparkObJECT->activeSelf());
    EXPECT_EQ(textOf("WeaponPrice"), "Ready");
    EXPECT_EQ(textOf("WeaponName"), cars->myCars[0].CarName);
    EXPECT_EQ(cars->carProperties->sprite, cars->myCars[0].CarProperties);
    expectOwned(true);
    EXPECT_FLOAT_EQ(cars->weaponcam->fieldOfView, 45.f);
    EXPECT_EQ(cars->myCars.size(), 12u);
    EXPECT_EQ(cars->myCars[0].carPrice, 0);
    for (size_t i = 1; i < cars->myCars.size(); ++i)
        EXPECT_GT(cars->myCars[i].carPrice, cars->myCars[i - 1].carPrice) << "prices rise with the index";
}

TEST_F(WeaponTest, BuyingWithEnoughCashPaysOwnsAndRefreshesTheMenusLabels) {
    // Weapon 6 costs 3000, so 2000 must be left, and each screen's cash label has to show it.
    prefs().setInt("TotalCash", 5000);
    cars->SelectCar(6);
    ASSERT_EQ(cars->myCars[6].carPrice, 3000);
    expectOwned(false);
    EXPECT_EQ(textOf("WeaponPrice"), "3000");
    press("BuyButton");
    EXPECT_EQ(prefs().getInt("TotalCash"), 2000);
    EXPECT_EQ(prefs().getInt("PurchasedCar6"), 1);
    EXPECT_TRUE(cars->myCars[6].isPurchased);
    EXPECT_EQ(textOf("WeaponPrice"), "Ready");
    expectOwned(true);
    for (const char* n : {"MainCash", "WeaponCash", "LevelCash", "ModeCash", "SettingsCash"})
        EXPECT_EQ(textOf(n), "2000") << n;
}

TEST_F(WeaponTest, BuyingWithoutEnoughCashShowsTheNoticeForTwoSecondsAndChangesNothing) {
    // One short of the price of 3000, the closest case that must still be refused.
    prefs().setInt("TotalCash", 2999);
    cars->SelectCar(6);
    press("BuyButton");
    EXPECT_TRUE(active("NotEnoughCash"));
    EXPECT_EQ(prefs().getInt("TotalCash"), 2999);
    EXPECT_EQ(prefs().getInt("PurchasedCar6"), 0);
    expectOwned(false);
    // The two runs stop at 1.9 s and 2.1 s, on either side of the moment the notice goes away.
    run(1.9f);
    EXPECT_TRUE(active("NotEnoughCash"));
    run(0.2f);
    EXPECT_FALSE(active("NotEnoughCash"));
    EXPECT_FALSE(cars->IsInvoking("HideNoEnoughCash"));
}

TEST_F(WeaponTest, HidingTheNoticeEarlyCancelsThePendingHide) {
    // No cash has been set here, so the purchase fails and schedules the hide that the next call
    // has to cancel.
    cars->SelectCar(6);
    cars->PurchaseCar();
    cars->HideNoEnoughCash();
    EXPECT_FALSE(cars->IsInvoking("HideNoEnoughCash"));
}

TEST_F(WeaponTest, PagingWrapsAroundIndependentlyOfTheShownWeapon) {
    press("PrevWeaponButton");
    EXPECT_EQ(cars->SeclectedCarIndex, 11);
    EXPECT_EQ(shownModel(), 11);
    press("NextWeaponButton");
    EXPECT_EQ(cars->SeclectedCarIndex, 0);
    // Showing weapon 5 directly leaves the paging index at 0, so the next page is 1 and not 6. Ten
    // more steps reach 11, the last of the twelve, and one further wraps to 0.
    cars->SelectCar(5);
    cars->NextCar();
    EXPECT_EQ(cars->SeclectedCarIndex, 1) << "paging continues from its own position";
    for (int i = 0; i < 10; ++i) cars->NextCar();
    EXPECT_EQ(cars->SeclectedCarIndex, 11);
    cars->NextCar();
    EXPECT_EQ(cars->SeclectedCarIndex, 0);
}

TEST_F(WeaponTest, EachWeaponHasItsFieldOfView) {
    const float fov[] = {45, 50, 45, 45, 45, 45, 50, 45, 50, 45, 60, 60};
    for (int i = 0; i < 12; ++i) {
        cars->SelectCar(i);
        EXPECT_FLOAT_EQ(cars->weaponcam->fieldOfView, fov[i]) << i;
    }
    // Index 14 lies past the twelve records: no model may be shown and the spark goes off, while
    // the field of view reads 60.
    cars->SelectCar(14);
    EXPECT_FLOAT_EQ(cars->weaponcam->fieldOfView, 60.f);
    EXPECT_EQ(shownModel(), -1);
    EXPECT_FALSE(cars->sparkObJECT->activeSelf());
}

TEST_F(WeaponTest, UnlockAllOwnsEveryWeaponAndStaysHiddenOnLaterVisits) {
    press("UnlockAllWeaponsButton");
    for (int i = 0; i < 12; ++i) EXPECT_EQ(prefs().getInt("PurchasedCar" + std::to_string(i)), 1) << i;
    EXPECT_EQ(prefs().getInt("unlockallcars"), 1);
    EXPECT_FALSE(cars->Unlockallcars->activeSelf());
    for (int i = 0; i < 12; ++i) {
        cars->SelectCar(i);
        EXPECT_EQ(textOf("WeaponPrice"), "Ready") << i;
    }
    // Loading the menu again builds a new screen, so the hidden button must come from the stored
    // flag. The cars pointer belongs to the earlier load and is not used after this.
    load("MainMenu");
    press("WeaponsButton");
    EXPECT_FALSE(active("UnlockAllWeaponsButton"));
}

TEST_F(WeaponTest, SelectStoresTheWeaponAndGoesToTheMission) {
    prefs().setInt("PurchasedCar3", 1);
    cars->SelectCar(3);
    press("WeaponSelectButton");
    EXPECT_EQ(prefs().getInt("SelectedCar"), 3);
    EXPECT_TRUE(active("LoadingOverlay"));
}

TEST_F(WeaponTest, AnUnownedWeaponCannotBeSelected) {
    cars->SelectCar(4);
    // The test presses by name itself because the press is expected to be refused: the returned
    // optional then holds a value, and the stored selection stays at 0.
    EXPECT_TRUE(eng::ui::pressByName("WeaponSelectButton").has_value());
    EXPECT_EQ(prefs().getInt("SelectedCar"), 0);
}

TEST_F(WeaponTest, TheVideoRewardPaysFiveHundredOnThePanelOnly) {
    prefs().setInt("TotalCash", 100);
    cars->After_WatchVideo();
    EXPECT_EQ(prefs().getInt("TotalCash"), 600);
    EXPECT_EQ(prefs().getInt("coin"), 1);
    EXPECT_EQ(textOf("WeaponCash"), "600");
    // This label was filled at load, before the test set any cash, and the reward refreshes just
    // the weapon screen's own.
    EXPECT_EQ(textOf("MainCash"), "0") << "the other labels wait for the next refresh";
}

}  // namespace
