/*
 * Names the keys under which settings, progress, cash and one-off flags are stored, and builds the
 * numbered ones. The strings themselves are the link to an existing save: changing one, even in
 * letter case, makes the value stored under the old name unreachable.
 */
#pragma once
// The exact key names of the save.
#include <string>

namespace game::keys {

inline constexpr const char* kBattleMode = "battlemode";
// This key and the next hold the names of other keys, not numbers. After mode 2 is confirmed, this
// one holds "UnlockLevelMode2", and the unlocked count is read from there.
inline constexpr const char* kUnlockLevelModeString = "UnlockLevelModeString";
inline constexpr const char* kUnlockCurrentLevelString = "UnlockCurrentLevelString";
inline constexpr const char* kTotalCash = "TotalCash";
inline constexpr const char* kSavedCurrentCash = "SavedCurrentCash";
// Added to the flat 500 of completion pay, and set back to 0 by resetMissionKeys.
inline constexpr const char* kHeadshotReward = "Headshotreward";
inline constexpr const char* kSelectedCar = "SelectedCar";
inline constexpr const char* kUnlockAllCars = "unlockallcars";
inline constexpr const char* kVolume = "Volume";
inline constexpr const char* kSfx = "sfx";
inline constexpr const char* kTouch = "touch";
inline constexpr const char* kVolumePercentage = "VolumePercentage";
inline constexpr const char* kSoundPercentage = "soundPercentage";
inline constexpr const char* kTouchPercentage = "touchPercentage";
inline constexpr const char* kPrivacy = "privacy";
// The four panel keys act as one choice: rememberReturnPanel clears them all, then sets one to 1.
inline constexpr const char* kMenuPanel = "MenuPanel";
inline constexpr const char* kGunPanel = "GunPanel";
inline constexpr const char* kLevelPanel = "LevelPanel";
inline constexpr const char* kModePanel = "ModePanel";
inline constexpr const char* kMainmenuScene = "MainmenuScene";
inline constexpr const char* kGameplayCoins = "gameplaycoins";
inline constexpr const char* kFreeCoins = "freecoins";
inline constexpr const char* kGameplaySkip = "gameplaySkip";
inline constexpr const char* kFail = "Fail";
inline constexpr const char* kIsEnemyHit = "isEnemyHit";
// Written, read by nothing in the game.
inline constexpr const char* kGun = "gun";
inline constexpr const char* kLevelCash = "levelcash";
inline constexpr const char* kCoinsPurchaseFromMainmenu = "coinsPurchaseFromMainmenu";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kRectSet = "rectset";
inline constexpr const char* kUnlockLevel = "UnlockLevel";
// Holds text such as "Mode1Completed", written when a mode is confirmed.
inline constexpr const char* kCompleteLevel = "CompleteLevel";

// "PurchasedCar" + i, i in plain decimal.
inline std::string purchasedCar(int i) {
    return "PurchasedCar" + std::to_string(i);
}
// "CompletedMode" + mode + "level" + index.
inline std::string completedLevel(int mode, int index) {
    // Mode 2, index 7 gives "CompletedMode2level7"; the index is 0-based and is not padded.
    return "CompletedMode" + std::to_string(mode) + "level" + std::to_string(index);
}

}  // namespace game::keys
