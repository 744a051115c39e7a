/*
 * Plays through the levels by pressing the game's own buttons. For each attempt, run() goes to the
 * main menu, opens the weapon panel for the level, buys and selects a rifle, and hands the mission
 * to a MissionBot. The helpers return false with a reason in `why`, and such a failure ends the
 * run, while a level lost on its last attempt ends only its mode. Results gather in report_, and
 * the game advances through the frame callback.
 */
#include "autoplay/Economy.h"

#include <fmt/format.h>

#include "autoplay/LevelStart.h"
#include "autoplay/MenuPlayer.h"
#include "frontend/CarSelection.h"
#include "mission/GameController.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"

namespace game::autoplay {

namespace {

constexpr const char* kMainMenu = "MainMenu";
// Reads the stored purchase, which is also how buyAndSelect confirms that a buy went through.
bool owned(int weapon) {
    return eng::prefs().getInt(keys::purchasedCar(weapon)) == 1;
}

}  // namespace

Economy::Economy(eng::Engine& e, StepFrame frame, Listener listener, EconomyOptions options)
    : engine_(e), frame_(std::move(frame)), listener_(std::move(listener)), options_(options) {}

bool Economy::toMainMenu(std::string& why) {
    MenuPlayer menu(engine_, frame_);
    if (engine_.activeScene().name == kMainMenu) return true;
    // From a mission's outcome panel: its home button (the win panel shows it once the cash has
    // counted up). From a mission without an outcome (the bot gave up): the pause panel's.
    auto* gc = engine_.findObjectOfType<GameController>();
    const bool over = gc && gc->outcome() != GameController::Outcome::None;
    // With no outcome there is no end panel, so the pause panel has to be opened first to reach
    // its home button.
    if (!over)
        if (auto e = menu.tap("SceneEventButton")) {
            why = *e;
            return false;
        }
    const char* home = !over                            ? "PauseHomeButton"
                       : menu.showing("levelFailPanel") ? "FailHomeButton"
                                                        : "lvlComplete_menubtn";
    // The long limit leaves time for the win panel's button to appear.
    if (auto e = menu.tap(home, 60)) {
        why = *e;
        return false;
    }
    if (!menu.waitUntil([&] { return engine_.activeScene().name == kMainMenu; })) {
        why = "the main menu did not load";
        return false;
    }
    return true;
}

// `index` counts from zero and the buttons from one, so index 12 looks for "Level13Button". The
// steps follow the order of the screens, each tap needing the one before it.
bool Economy::openWeaponPanel(int mode, int index, std::string& why) {
    MenuPlayer menu(engine_, frame_);
    for (const std::string& b :
         {std::string("PlayButton"), fmt::format("Mode{}Card", mode), std::string("ModeSelectButton")})
        if (auto e = menu.tap(b)) {
            why = *e;
            return false;
        }
    // The level list shows ten at a time: the next ten until the level shows.
    const std::string level = fmt::format("Level{}Button", index + 1);
    // Waits up to a second for the level after each page. If it still does not show after the last
    // page, the tap on the level button below fails and supplies the reason.
    for (int i = 0; i < 4 && !menu.waitUntil([&] { return menu.showing(level); }, 1); ++i)
        if (auto e = menu.tap("NextGroupButton")) {
            why = *e;
            return false;
        }
    for (const std::string& b : {level, std::string("LevelPlayButton")})
        if (auto e = menu.tap(b)) {
            why = *e;
            return false;
        }
    // Both are needed: the later steps read the panel through its instance and press buttons that
    // must be visible.
    if (!menu.waitUntil([&] { return CarSelection::instance.get() && menu.showing("WeaponPanel"); })) {
        why = "the weapon panel did not open";
        return false;
    }
    return true;
}

bool Economy::pageTo(int weapon, std::string& why) {
    MenuPlayer menu(engine_, frame_);
    // The bound ends the loop when taps do not bring the panel to the wanted weapon.
    for (int i = 0; i < CarSelection::kWeaponCount * 2; ++i) {
        CarSelection* panel = CarSelection::instance.get();
        if (!panel) break;
        if (panel->SeclectedCarIndex == weapon) return true;
        const int n = static_cast<int>(panel->myCars.size());
        // Steps forward to the weapon, counted around the list. The second modulo is there because
        // % keeps the sign in C++: from 6 to 1 among 8, -5 becomes 3, so the next button is the
        // shorter way.
        const int ahead = ((weapon - panel->SeclectedCarIndex) % n + n) % n;
        if (auto e = menu.tap(ahead <= n / 2 ? "NextWeaponButton" : "PrevWeaponButton")) {
            why = *e;
            return false;
        }
    }
    why = fmt::format("the weapon panel did not page to weapon {}", weapon + 1);
    return false;
}

// Needs the weapon panel open. Purchases come first so that the selection below can already take a
// rifle bought just now.
bool Economy::buyAndSelect(int wonSoFar, int mode, int level, std::string& why, int& weapon) {
    MenuPlayer menu(engine_, frame_);
    CarSelection* panel = CarSelection::instance.get();
    if (!panel) {
        why = "no weapon panel";
        return false;
    }
    const int n = static_cast<int>(panel->myCars.size());
    // Each next rifle, in the panel's order, while the cash covers it.
    for (int k = 0; k < n; ++k) {
        if (owned(k)) continue;
        const Cars& car = panel->myCars[static_cast<size_t>(k)];
        // Read again for each rifle, since the previous purchase has lowered it.
        const int before = cash::balance();
        // Stops at the first rifle that is too dear instead of skipping it: with 500 in cash and
        // the next rifle at 800, a later one at 300 is not bought.
        if (before < car.carPrice) break;
        // The rifle has to be the one on show before the buy button is pressed.
        if (!pageTo(k, why)) return false;
        if (auto e = menu.tap("BuyButton")) {
            why = *e;
            return false;
        }
        // Only a purchase that shows in the stored data is reported; a tap alone does not count.
        if (!menu.waitUntil([&] { return owned(k); }, 2)) {
            why = fmt::format("buying {} did not take", car.CarName);
            return false;
        }
        const Purchase p{k, car.CarName, car.carPrice, before, wonSoFar, mode, level};
        report_.purchases.push_back(p);
        if (listener_.purchase) listener_.purchase(p);
    }
    // The highest owned index counts as the best rifle, and index 0 is the fallback when none is
    // marked as owned.
    weapon = 0;
    for (int k = 0; k < n; ++k)
        if (owned(k)) weapon = k;
    if (!pageTo(weapon, why)) return false;
    if (auto e = menu.tap("WeaponSelectButton")) {
        why = *e;
        return false;
    }
    return true;
}

EconomyReport Economy::run() {
    report_ = {};
    MenuPlayer menu(engine_, frame_);
    engine_.loadScene(0);
    // The scene request needs a frame to take effect before the screen is examined.
    frame_();
    // The start-up screen: the agreement on the first launch, then the main menu.
    if (!menu.waitUntil(
            [&] { return menu.showing("AgreeButton") || engine_.activeScene().name == kMainMenu; }, 30)) {
        report_.stoppedBecause = "the start-up screen did not lead on";
        return report_;
    }
    if (menu.showing("AgreeButton")) (void)menu.tap("AgreeButton");
    if (!menu.waitUntil([&] { return engine_.activeScene().name == kMainMenu; }, 30)) {
        report_.stoppedBecause = "the main menu did not load";
        return report_;
    }
    int won = 0;
    report_.finished = true;
    // Appends rather than replaces, because more than one mode can end in a loss during a run.
    auto stop = [&](std::string why) {
        report_.finished = false;
        report_.stoppedBecause += (report_.stoppedBecause.empty() ? "" : "; ") + why;
    };
    int played = 0;
    for (int mode = 1; mode <= 3; ++mode)
        for (int index = 0; index < levelCount(mode); ++index) {
            // Counts levels, not attempts. With a limit of 2, the third level finds `played` at 2
            // and the run returns with the report as it stands.
            if (options_.levels > 0 && played++ >= options_.levels) return report_;
            EconomyLevel entry;
            for (entry.attempts = 1; entry.attempts <= options_.attempts; ++entry.attempts) {
                if (listener_.starting) listener_.starting(mode, index);
                std::string why;
                // The short-circuit keeps the order: each step starts from the screen the previous
                // one left, and the first failure leaves its reason in `why`.
                if (!toMainMenu(why) || !openWeaponPanel(mode, index, why) ||
                    !buyAndSelect(won, mode, index + 1, why, entry.weapon)) {
                    stop(fmt::format("mode {} level {}: {}", mode, index + 1, why));
                    return report_;
                }
                if (!menu.waitUntil([&] { return engine_.findObjectOfType<GameController>() != nullptr; })) {
                    stop(fmt::format("mode {} level {}: the mission did not load", mode, index + 1));
                    return report_;
                }
                MissionBot bot(engine_, frame_);
                entry.result = bot.play();
                if (entry.result.won) break;
            }
            // A loop that runs out leaves the counter one past the limit: three losses out of
            // three leave 4, reported as 3.
            entry.attempts = std::min(entry.attempts, options_.attempts);
            entry.cashAfter = cash::balance();
            report_.levels.push_back(entry);
            if (listener_.level) listener_.level(entry);
            if (!entry.result.won) {
                // The mode's later levels stay locked; the next mode has levels of its own.
                const int next = index + 2, last = levelCount(mode);
                std::string lost = fmt::format("mode {} level {} was lost {} times ({})", mode, index + 1,
                                               options_.attempts, entry.result.why);
                // `next` is the number of the level after the lost one. In a mode of 30 levels,
                // losing level 29 names only level 30, losing level 28 names 29 to 30, and losing
                // level 30 names none.
                if (next == last) lost += fmt::format(", so level {} of mode {} stayed locked", last, mode);
                if (next < last)
                    lost += fmt::format(", so levels {} to {} of mode {} stayed locked", next, last, mode);
                // Marks the run unfinished, but the break leaves only this mode's loop.
                stop(lost);
                break;
            }
            ++won;
        }
    std::string why;
    // Leaves the last mission too; failing to do so also marks the run unfinished.
    if (!toMainMenu(why)) stop(why);
    return report_;
}

}  // namespace game::autoplay
