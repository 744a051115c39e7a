/*
 * Exercises level progress, cash, reward routing, return panels and the mission reset through the
 * one preference store they share. The tests work from both sides: they write raw keys and read
 * through the functions, or call the functions and read the keys back. A mode has to be confirmed
 * before level calls reach its counters, because confirming stores the names of that mode's
 * unlocked and current-level keys, and the level functions follow those names.
 */
#include "state/Progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

using namespace game;

namespace {

// GoogleTest builds a new fixture object for each test, so no key written by one test is seen by
// another.
class ProgressTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::setPrefs(store.get()); }
    // Runs before the fixture's destructor frees the store, so the global pointer is cleared while
    // its target still exists.
    void TearDown() override { eng::setPrefs(nullptr); }
    void select(int mode) {
        progress::chooseMode(mode);
        progress::confirmMode();
    }
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::inMemory();
};

TEST_F(ProgressTest, FreshInstallSelectsOnlyLevelZeroAndReadsLevelZero) {
    EXPECT_EQ(progress::mode(), 0);
    EXPECT_EQ(progress::level(), 0) << "no indirection key yet: the empty key reads as 0";
    for (int m = 1; m <= 3; ++m) {
        // With nothing stored the unlocked value is 0, and an index is selectable up to and
        // including that value: 0 passes, 1 does not.
        select(m);
        EXPECT_TRUE(progress::isSelectable(0));
        EXPECT_FALSE(progress::isSelectable(1));
        EXPECT_EQ(progress::level(), 0);
    }
}

TEST_F(ProgressTest, ConfirmWritesIndirectionStringsAndOtherValuesActAsModeThree) {
    struct Case {
        int mode;
        const char* unlocked;
        const char* current;
    } cases[] = {{1, "UnlockLevelMode1", "Mode1CurrentLevel"},
                 {2, "UnlockLevelMode2", "Mode2CurrentLevel"},
                 {3, "UnlockLevelMode3", "Mode3CurrentLevel"},
                 {0, "UnlockLevelMode3", "Mode3CurrentLevel"},
                 {7, "UnlockLevelMode3", "Mode3CurrentLevel"}};
    for (const auto& c : cases) {
        select(c.mode);
        EXPECT_EQ(store->getString(keys::kUnlockLevelModeString), c.unlocked) << c.mode;
        EXPECT_EQ(store->getString(keys::kUnlockCurrentLevelString), c.current) << c.mode;
        // The chosen number is stored as given, even where the key names fall back. Mode 7 leaves
        // the names of mode 3's keys beside a battle mode of 7.
        EXPECT_EQ(store->getInt(keys::kBattleMode), c.mode);
    }
}

TEST_F(ProgressTest, CompletionRaisesUnlockedOnlyForTheNewestLevel) {
    select(1);
    // The unlocked key is set directly, without playing levels 0 to 6, so no completion flag
    // exists yet.
    store->setInt("UnlockLevelMode1", 7);
    progress::setLevel(3);
    EXPECT_FALSE(progress::completeCurrentLevel()) << "a replay changes nothing";
    EXPECT_EQ(store->getInt("UnlockLevelMode1"), 7);
    EXPECT_FALSE(store->hasKey("CompletedMode1level0"));

    progress::setLevel(7);
    EXPECT_TRUE(progress::completeCurrentLevel());
    EXPECT_EQ(store->getInt("UnlockLevelMode1"), 8);
    // Completing level 7 flags the earlier levels too, not just the one played. Level 8 is now
    // unlocked but must stay unflagged.
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(store->getInt(keys::completedLevel(1, i)), 1) << i;
    EXPECT_FALSE(store->hasKey("CompletedMode1level8"));
}

TEST_F(ProgressTest, LastLevelCompletionCountsOnePastTheEndAndNextGoesToMenu) {
    select(1);
    // Mode 1 has levels 0 to 29. Completing 29 stores 30, which is no level's index, so the next
    // step is the menu and the current level stays 29.
    store->setInt("UnlockLevelMode1", 29);
    progress::setLevel(29);
    progress::completeCurrentLevel();
    EXPECT_EQ(store->getInt("UnlockLevelMode1"), 30);
    auto next = progress::nextLevel();
    EXPECT_TRUE(next.toMenu);
    EXPECT_EQ(progress::level(), 29);
}

TEST_F(ProgressTest, NextLevelPerMode) {
    struct Case {
        int mode, level;
        bool toMenu;
        int writes, buildIndex;
    } cases[] = {{3, 17, false, 18, 4}, {3, 18, false, 19, 4}, {3, 19, true, 19, 1},
                 {1, 28, false, 29, 2}, {2, 38, false, 39, 3}, {2, 39, true, 39, 1}};
    for (const auto& c : cases) {
        select(c.mode);
        progress::setLevel(c.level);
        auto n = progress::nextLevel();
        EXPECT_EQ(n.toMenu, c.toMenu) << c.mode << "/" << c.level;
        if (!c.toMenu) {
            EXPECT_EQ(n.buildIndex, c.buildIndex);
        }
        EXPECT_EQ(progress::level(), c.writes);
    }
}

TEST_F(ProgressTest, UnlockAllWritesLastIndexAndFlagOnly) {
    select(2);
    // 40 is what completing the last level, 39, leaves behind. Unlocking everything writes 39 over
    // it, so the value can go down as well as up, and level 39 remains selectable.
    store->setInt("UnlockLevelMode2", 40);
    progress::setLevel(5);
    progress::unlockAll(2);
    EXPECT_EQ(store->getInt("UnlockLevelMode2"), 39);
    EXPECT_EQ(store->getInt("citylevelsunlocked"), 1);
    EXPECT_EQ(progress::level(), 5);
    EXPECT_EQ(store->getString(keys::kUnlockLevelModeString), "UnlockLevelMode2");
    for (int i = 0; i <= 39; ++i) EXPECT_TRUE(progress::isSelectable(i));
}

TEST_F(ProgressTest, ModesKeepTheirOwnCounters) {
    select(1);
    progress::setLevel(4);
    store->setInt("UnlockLevelMode1", 6);
    select(2);
    progress::setLevel(9);
    // Confirming mode 2 points the lookup at a key that was not written, so this reads 0 while
    // mode 1 still holds 6.
    EXPECT_EQ(progress::unlocked(), 0);
    select(1);
    EXPECT_EQ(progress::level(), 4);
    EXPECT_EQ(progress::unlocked(), 6);
    EXPECT_FALSE(progress::pickLevel(7)) << "above the unlocked count";
    EXPECT_TRUE(progress::pickLevel(6));
    // The accepted pick lands in the confirmed mode's key only; mode 2 keeps its 9.
    EXPECT_EQ(store->getInt("Mode1CurrentLevel"), 6);
    EXPECT_EQ(store->getInt("Mode2CurrentLevel"), 9);
}

TEST_F(ProgressTest, CashTransitions) {
    store->setInt(keys::kHeadshotReward, 600);
    // The payout is the stored headshot reward plus a fixed 500: 600 + 500 = 1100. The call
    // returns the amount paid, which equals the balance here because that started at 0.
    EXPECT_EQ(cash::payCompletion(), 1100);
    EXPECT_EQ(cash::balance(), 1100);
    store->setInt(keys::kTotalCash, 1999);
    EXPECT_FALSE(cash::purchase(2000));
    EXPECT_EQ(cash::balance(), 1999);
    // A price equal to the balance is accepted and leaves exactly 0; the refused purchase one
    // above it took nothing.
    EXPECT_TRUE(cash::purchase(1999));
    EXPECT_EQ(cash::balance(), 0);
}

// Every cash addition stops at the largest balance; none makes the balance negative or smaller.
TEST_F(ProgressTest, CashSaturatesAtTheLargestBalance) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int balance;
        int headshots;  // "Headshotreward"
        std::function<void()> change;
        int want;
    };
    // A completion adds 500 plus the headshot reward: 1000 + 500 + 200 = 1700. From 2147483000 the
    // same 700 would give 2147483700, 53 above the 32-bit limit, so the balance stops at kMax.
    // Subtracting a price of -5 would pass the limit as well.
    const std::vector<Case> cases = {
        {"completion below the edge", 1000, 200, [] { cash::payCompletion(); }, 1700},
        {"completion over the edge", 2147483000, 200, [] { cash::payCompletion(); }, kMax},
        {"completion with the largest headshot bonus", 0, kMax, [] { cash::payCompletion(); }, kMax},
        {"completion at the largest balance", kMax, 0, [] { cash::payCompletion(); }, kMax},
        {"reward at the edge", kMax - 100, 0, [] { cash::add(500); }, kMax},
        {"coin store at the largest balance", kMax, 0, [] { cash::add(200); }, kMax},
        {"a payout to a negative balance still adds", -300, 0, [] { cash::add(200); }, -100},
        {"purchase at the largest balance", kMax, 0, [] { cash::purchase(kMax); }, 0},
        {"a negative price cannot wrap round", kMax, 0, [] { cash::purchase(-5); }, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both inputs are rewritten for each case, since the store lives through the whole loop
        // and would carry over the previous balance.
        store->setInt(keys::kTotalCash, c.balance);
        store->setInt(keys::kHeadshotReward, c.headshots);
        c.change();
        EXPECT_EQ(cash::balance(), c.want);
    }
}

TEST_F(ProgressTest, RewardRoutingOrder) {
    using rewards::Payout;
    // Flags are added and none is cleared, so each new one has to outrank those already set: main
    // menu before mission bonus before level-failed bonus.
    EXPECT_EQ(rewards::pendingPayout(), Payout::None);
    store->setInt(keys::kFreeCoins, 1);
    EXPECT_EQ(rewards::pendingPayout(), Payout::LevelFailedBonus);
    store->setInt(keys::kGameplayCoins, 1);
    EXPECT_EQ(rewards::pendingPayout(), Payout::MissionBonus);
    store->setInt(keys::kMainmenuScene, 1);
    EXPECT_EQ(rewards::pendingPayout(), Payout::MainMenu);
    // None of the three payout flags makes a skip pending; that answer depends on a key of its
    // own.
    EXPECT_FALSE(rewards::skipPending());
    store->setInt(keys::kGameplaySkip, 1);
    EXPECT_TRUE(rewards::skipPending());
}

TEST_F(ProgressTest, ReturnPanelIsTheFirstFlagInOrder) {
    using panels::Panel;
    EXPECT_FALSE(panels::returnPanel());
    panels::rememberReturnPanel(Panel::Level);
    EXPECT_EQ(panels::returnPanel(), Panel::Level);
    EXPECT_EQ(store->getInt(keys::kMenuPanel), 0);
    panels::rememberReturnPanel(Panel::Gun);
    // Remembering the gun panel also cleared the level flag set before it.
    EXPECT_EQ(store->getInt(keys::kLevelPanel), 0);
    // Written straight to the store, because remembering a panel clears the previous flag and
    // could not leave two set.
    store->setInt(keys::kModePanel, 1);  // two flags: the earlier in order wins
    EXPECT_EQ(panels::returnPanel(), Panel::Gun);
}

TEST_F(ProgressTest, MissionKeysAreReset) {
    store->setInt(keys::kTotalCash, 750);
    store->setInt(keys::kHeadshotReward, 400);
    store->setInt(keys::kIsEnemyHit, 2);
    resetMissionKeys();
    EXPECT_EQ(store->getInt(keys::kHeadshotReward), 0);
    EXPECT_EQ(store->getInt(keys::kIsEnemyHit), 0);
    // The reset does more than zero its keys: it copies the present cash into the saved value and
    // sets the gameplay-coins flag, which pendingPayout reads as a mission bonus unless the
    // main-menu flag is set.
    EXPECT_EQ(store->getInt(keys::kSavedCurrentCash), 750);
    EXPECT_EQ(store->getInt(keys::kGameplayCoins), 1);
}

}  // namespace
