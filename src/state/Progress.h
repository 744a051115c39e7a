#pragma once
// The progress model over the save: modes and their counters reached through the two indirection
// keys, the cash balance and its transitions, the reward-routing flags and the return panel.
// Every function reads the store afresh; nothing is cached.
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ModeRow {
    int mode;
    int levels;
    int lastIndex;
    const char* sceneName;
    int buildIndex;
    const char* unlockedKey;
    const char* currentKey;
    const char* unlockAllKey;
};

// Modes 1, 2 and 3; nullptr for any other value.
const ModeRow* modeRow(int mode);
// The row a mode choice confirms to: 1 and 2 as themselves, anything else as 3.
const ModeRow& confirmedRow(int mode);

namespace progress {

int mode();  // "battlemode"
// *level*: the integer under the key named by "UnlockCurrentLevelString" (0 when none is named).
int level();
void setLevel(int level);
// *unlocked*: the integer under the key named by "UnlockLevelModeString".
int unlocked();
void setUnlocked(int value);
// The level index i may be played in the selected mode.
bool isSelectable(int index);

// Tapping mode button N.
void chooseMode(int mode);
// Confirming: writes the two indirection strings for the stored mode (and "CompleteLevel").
void confirmMode();
// Picking level index i in the level list; refused (false) above the unlocked count.
bool pickLevel(int index);
// Completion or skip: raises the unlocked count when the newest level was played, writing the
// completion flags 0..level. Returns true when it raised it.
bool completeCurrentLevel();
// The next operation: the level to load next, or nullopt to go to the main menu.
struct NextStep {
    bool toMenu;
    int buildIndex;  // when !toMenu
};
NextStep nextLevel();
// Unlock-all of a mode: unlocked = last index, and the mode's flag = 1.
void unlockAll(int mode);

}  // namespace progress

namespace cash {

// `a + b` held to the 32-bit range: cash (and the counters added to it) stops at the largest value
// instead of wrapping round to a negative one.
int plus(int a, long long b);
int balance();
// Adds to the balance, saturating at the largest value.
void add(int amount);
// Completion pay: 500 + "Headshotreward"; returns the amount paid.
int payCompletion();
// Refused (false, nothing written) when the balance is below the price.
bool purchase(int price);

}  // namespace cash

namespace rewards {

enum class Payout { None, MainMenu, MissionBonus, LevelFailedBonus };
// Which payout a granted rewarded video makes, by the flags' order ("MainmenuScene", then
// "gameplaycoins", then "freecoins"); skip is separate.
Payout pendingPayout();
// Every payout whose flag is set, in that order. A flag can be left set by a video that never
// played, so the one to pay is the first whose target is in the scene.
std::vector<Payout> pendingPayouts();
bool skipPending();  // "gameplaySkip" = 1

}  // namespace rewards

namespace panels {

enum class Panel { Menu, Gun, Level, Mode };
// Opening the coin store from a panel.
void rememberReturnPanel(Panel from);
// The panel to re-open when the store closes; nullopt when no flag is set.
std::optional<Panel> returnPanel();

}  // namespace panels

// The mission-scoped keys written when a mission scene is created.
void resetMissionKeys();

}  // namespace game
