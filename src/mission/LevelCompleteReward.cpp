/*
 * Plays the coin count of a finished mission and then books it. Enabling the object takes a
 * snapshot of the saved balance and of the coins each mode would pay, then starts a coroutine that
 * waits, picks the mode and runs the two counters up frame by frame. The saved balance is written
 * at the very end, after the player object has been told to complete the level.
 */
#include "mission/LevelCompleteReward.h"

#include <cstdint>

#include "mission/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"

namespace game {

namespace {
// An index outside the table pays 0, so an empty table or a level beyond its end is harmless to
// the sum.
int at(const std::vector<int>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<size_t>(index)] : 0;
}
void show(const eng::Ref<eng::ui::Text>& t, int v) {
    if (auto* x = t.get()) x->text = std::to_string(v);
}
}  // namespace

void LevelCompleteReward::OnEnable() {
    auto& p = eng::prefs();
    trainingCoins_ = at(trainingModeCoins, p.getInt("CurrentLevel_TrainingMode", 0));
    carrierCoins_ = at(CarrierModeCoins, p.getInt("CurrentLevel_CarrierMode", 0));
    timeTrialCoins_ = at(TimeTrailModeCoins, p.getInt("CurrentLevel_TimeTrail", 0));
    previousCoins = p.getInt(keys::kTotalCash, 0);
    show(previousCoinsText, previousCoins);
    finished_ = false;
    StartCoroutine(waitForCoins());
}

eng::Routine LevelCompleteReward::waitForCoins() {
    co_await eng::WaitForSeconds(2.f);
    const int mode = eng::prefs().getInt("Mode", 0);
    if (mode < 1 || mode > 3) {
        // No mode-coin mission: the balance stands as it is.
        show(earndCoins, 0);
        show(totalCoinsText, eng::prefs().getInt(keys::kTotalCash, 0));
        finished_ = true;
        co_return;
    }
    const int coins = mode == 1 ? trainingCoins_ : mode == 2 ? carrierCoins_ : timeTrialCoins_;
    // The result is fixed before the animation starts; the random steps below affect only what the
    // texts show.
    tottalCoins = cash::plus(previousCoins, coins);
    if (auto* a = coinAudioSource.get()) {
        a->setEnabled(true);
        a->Play();
    }
    int shown = 0;
    // Runs until the number is past the target, so it overshoots: with 10 coins, a step from 8 to
    // 12 ends the loop and the exact 10 is put back after it.
    while (shown <= coins) {
        shown += eng::Random::range(1, 5);
        show(earndCoins, shown);
        co_await eng::NextFrame{};
    }
    show(earndCoins, coins);
    int total = previousCoins;
    // At the largest balance the count stops there instead of wrapping round.
    while (total <= tottalCoins && total < INT32_MAX) {
        total = cash::plus(total, eng::Random::range(1, 5));
        show(totalCoinsText, total);
        co_await eng::NextFrame{};
    }
    show(totalCoinsText, tottalCoins);
    if (auto* a = coinAudioSource.get()) a->Stop();
    co_await eng::WaitForSeconds(mode == 1 ? 2.f : 1.f);
    // The scene is searched only when no player object was assigned.
    if (!playerController) playerController = gameObject().engine().findObjectOfType<PlayerController>();
    if (PlayerController* pc = playerController.get()) pc->WaitForLevelComplete();
    eng::prefs().setInt(keys::kTotalCash, tottalCoins);
    // Set after the cash is stored, so whoever sees finished() true can read the new balance.
    finished_ = true;
}

void LevelCompleteReward::reflect(eng::TypeBuilder<LevelCompleteReward>& b) {
    b.field("previousCoins", &LevelCompleteReward::previousCoins)
        .field("tottalCoins", &LevelCompleteReward::tottalCoins)
        .field("finished", eng::ValueKind::Bool,
               [](const LevelCompleteReward& r) { return eng::Value(r.finished()); });
}

}  // namespace game
