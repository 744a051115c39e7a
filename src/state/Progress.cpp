/*
 * Reads and changes the player's progress, cash and pending flags directly in the preference
 * store. A mode is first chosen, then confirmed; confirming stores the names of that mode's
 * counters, and the level functions reach their numbers through those names. Until then they work
 * on the counters named earlier. Cash changes all pass through one saturating sum.
 */
#include "state/Progress.h"

#include <algorithm>
#include <cstdint>

#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

namespace game {
namespace {
// Rows must stay in mode order, because modeRow indexes by mode - 1. The last index is the level
// count less one.
const ModeRow kModes[] = {
    {1, 30, 29, "Snow GP", 2, "UnlockLevelMode1", "Mode1CurrentLevel", "snowlevelsunlocked"},
    {2, 40, 39, "City GP", 3, "UnlockLevelMode2", "Mode2CurrentLevel", "citylevelsunlocked"},
    {3, 20, 19, "City GP New", 4, "UnlockLevelMode3", "Mode3CurrentLevel", "newcitylevelsunlocked"},
};
eng::PrefStore& store() {
    return eng::prefs();
}
}  // namespace

const ModeRow* modeRow(int mode) {
    return mode >= 1 && mode <= 3 ? &kModes[mode - 1] : nullptr;
}
// A stored mode of 0, the default when nothing was chosen, also lands on mode 3.
const ModeRow& confirmedRow(int mode) {
    return mode == 1 ? kModes[0] : mode == 2 ? kModes[1] : kModes[2];
}

namespace progress {

int mode() {
    return store().getInt(keys::kBattleMode, 0);
}

int level() {
    // Two lookups: the first gives the key's name, the second the number under it.
    return store().getInt(store().getStringView(keys::kUnlockCurrentLevelString), 0);
}
void setLevel(int v) {
    std::string key = store().getString(keys::kUnlockCurrentLevelString);
    store().setInt(key, v);
}
int unlocked() {
    return store().getInt(store().getStringView(keys::kUnlockLevelModeString), 0);
}
void setUnlocked(int v) {
    std::string key = store().getString(keys::kUnlockLevelModeString);
    store().setInt(key, v);
}
bool isSelectable(int index) {
    return index >= 0 && index <= unlocked();
}

void chooseMode(int m) {
    store().setInt(keys::kBattleMode, m);
}

void confirmMode() {
    const ModeRow& r = confirmedRow(mode());
    store().setString(keys::kUnlockLevelModeString, r.unlockedKey);
    store().setString(keys::kUnlockCurrentLevelString, r.currentKey);
    store().setString(keys::kCompleteLevel, "Mode" + std::to_string(r.mode) + "Completed");
}

bool pickLevel(int index) {
    if (!isSelectable(index)) return false;
    setLevel(index);
    return true;
}

// With level 4 played and 4 unlocked, the count becomes 5 and flags 0 to 4 are set. Replaying
// level 2 returns false and writes nothing.
bool completeCurrentLevel() {
    int l = level();
    int u = unlocked();
    if (l < u) return false;
    setUnlocked(u + 1);
    int m = confirmedRow(mode()).mode;
    for (int i = 0; i <= l; ++i) store().setInt(keys::completedLevel(m, i), 1);
    return true;
}

NextStep nextLevel() {
    const ModeRow& r = confirmedRow(mode());
    int l = level();
    // In mode 1, level 28 stores 29 and returns build index 2; level 29 stores nothing and goes to
    // the menu.
    if (l <= r.lastIndex - 1) {
        setLevel(l + 1);
        return {false, r.buildIndex};
    }
    return {true, 1};
}

// Uses the mode's own keys, so it works for a mode that is not the confirmed one.
void unlockAll(int m) {
    const ModeRow* r = modeRow(m);
    if (!r) return;
    store().setInt(r->unlockedKey, r->lastIndex);
    store().setInt(r->unlockAllKey, 1);
}

}  // namespace progress

namespace cash {

int plus(int a, long long b) {
    // Clamping b first keeps the 64-bit sum itself from overflowing.
    const long long sum = static_cast<long long>(a) + std::clamp<long long>(b, INT32_MIN, INT32_MAX);
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}
int balance() {
    return store().getInt(keys::kTotalCash, 0);
}
void add(int amount) {
    store().setInt(keys::kTotalCash, plus(balance(), amount));
}
int payCompletion() {
    int pay = plus(500, store().getInt(keys::kHeadshotReward, 0));
    add(pay);
    return pay;
}
bool purchase(int price) {
    int b = balance();
    if (b < price) return false;
    // The price is widened before negation, since the lowest int has no positive counterpart.
    store().setInt(keys::kTotalCash, plus(b, -static_cast<long long>(price)));
    return true;
}

}  // namespace cash

namespace rewards {

Payout pendingPayout() {
    if (store().getInt(keys::kMainmenuScene) == 1) return Payout::MainMenu;
    if (store().getInt(keys::kGameplayCoins) == 1) return Payout::MissionBonus;
    if (store().getInt(keys::kFreeCoins) == 1) return Payout::LevelFailedBonus;
    return Payout::None;
}
std::vector<Payout> pendingPayouts() {
    std::vector<Payout> v;
    if (store().getInt(keys::kMainmenuScene) == 1) v.push_back(Payout::MainMenu);
    if (store().getInt(keys::kGameplayCoins) == 1) v.push_back(Payout::MissionBonus);
    if (store().getInt(keys::kFreeCoins) == 1) v.push_back(Payout::LevelFailedBonus);
    return v;
}
bool skipPending() {
    return store().getInt(keys::kGameplaySkip) == 1;
}

}  // namespace rewards

namespace panels {
namespace {
// The order must match the Panel enum, whose values index this array.
const char* const kPanelKeys[] = {keys::kMenuPanel, keys::kGunPanel, keys::kLevelPanel, keys::kModePanel};
}

void rememberReturnPanel(Panel from) {
    for (const char* k : kPanelKeys) store().setInt(k, 0);
    store().setInt(kPanelKeys[static_cast<int>(from)], 1);
}

std::optional<Panel> returnPanel() {
    for (int i = 0; i < 4; ++i)
        if (store().getInt(kPanelKeys[i]) == 1) return static_cast<Panel>(i);
    return std::nullopt;
}

}  // namespace panels

void resetMissionKeys() {
    store().setInt(keys::kHeadshotReward, 0);
    store().setInt(keys::kIsEnemyHit, 0);
    // Keeps the balance as it stood at the start of the mission.
    store().setInt(keys::kSavedCurrentCash, cash::balance());
    store().setInt(keys::kGameplayCoins, 1);
}

}  // namespace game
