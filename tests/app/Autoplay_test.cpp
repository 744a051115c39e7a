// `sniper autoplay` as a command, and the economy run: from a fresh save through the menus, buying
// each next rifle with the weapon panel's own buy button as soon as the cash allows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "autoplay/Economy.h"
#include "autoplay/Failure.h"
#include "mission/GameController.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"
#include "support/ScenarioFixture.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Tests the autoplay bot from two sides. The command tests start the built program as a child
// process and judge it by its exit status and the lines it prints. The other tests run the game in
// this process: one plays scenarios that lose a mission and asks for the reason, the other lets
// the economy loop play four levels and then reconciles its report with the saved cash and
// purchases. In that report the order of the purchases matters, because later checks build on it.
struct Output {
    int status = -1;
    std::vector<std::string> lines;
};

// The shell splits the command, so args may hold several options in one string. Each call gets its
// own data directory, which keeps one run's save from reaching the next. Error output is merged
// into the lines, so a stray warning changes their count.
Output sniper(const std::string& args) {
    const auto dir = testsupport::makeTempDir("sniper-autoplay");
    const std::string cmd = std::string(SNIPER_BINARY_DIR) + "/app/sniper --data-dir " + dir.string() +
                            " autoplay " + args + " 2>&1";
    Output out;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    std::string line;
    // fgets returns at most 4095 characters here, so a long line arrives in pieces and is stored
    // only when its newline comes. A line of 5000 characters is read as 4095 and then the rest,
    // and still becomes one entry.
    while (p && std::fgets(buf.data(), buf.size(), p)) {
        line += buf.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            out.lines.push_back(line);
            line.clear();
        }
    }
    // pclose waits for the program to end, so the data directory is removed only after its last
    // use. The result is a wait status that must be unpacked. If popen failed, the -1 does not
    // count as a normal exit, and the status stays -1.
    const int status = p ? pclose(p) : -1;
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(dir);
    return out;
}

TEST(AutoplayCommand, PlaysALevelAndPrintsJsonLines) {
    const Output out = sniper("--mode 3 --level 2 --json");
    ASSERT_EQ(out.status, 0);
    // One line for the level and one for the summary. The count is asserted first because both are
    // then parsed by index.
    ASSERT_EQ(out.lines.size(), 2u);
    const json level = json::parse(out.lines[0]);
    EXPECT_EQ(level["mode"], 3);
    EXPECT_EQ(level["level"], 2);
    EXPECT_EQ(level["won"], true);
    EXPECT_TRUE(level["why"].is_null());
    EXPECT_GE(level["shots"].get<int>(), level["kills"].get<int>());
    EXPECT_GE(level["cash"].get<int>(), 500);
    const json summary = json::parse(out.lines[1])["summary"];
    EXPECT_EQ(summary["played"], 1);
    EXPECT_EQ(summary["won"], 1);
    EXPECT_GT(summary["real_time_ratio"].get<double>(), 1.0) << "headless play runs faster than real time";
}

struct BadArgs {
    const char* name;
    const char* args;
};

class AutoplayRefuses : public ::testing::TestWithParam<BadArgs> {};

TEST_P(AutoplayRefuses, WithStatusTwo) {
    EXPECT_EQ(sniper(GetParam().args).status, 2);
}

// Each name becomes part of a test's name, so it must be unique and free of spaces and
// punctuation. Mode 3 itself is accepted in the test above, so the row with level 21 is about the
// level alone.
INSTANTIATE_TEST_SUITE_P(AutoplayCommand, AutoplayRefuses,
                         ::testing::Values(BadArgs{"NothingToPlay", ""},
                                           BadArgs{"ALevelWithoutAMode", "--level 3"},
                                           BadArgs{"NoSuchMode", "--mode 4"},
                                           BadArgs{"NoSuchLevel", "--mode 3 --level 21"},
                                           BadArgs{"EconomyForOneMode", "--mode 1 --economy"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Failing {
    const char* name;
    const char* steps;
    const char* says;
};

// ScenarioTest already brings the test base class, so only the parameter interface is added.
// TestWithParam would bring that base in a second time.
class ReportedFailure : public testsupport::ScenarioTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(ReportedFailure, ReachesTheBotFromTheMissionController) {
    const Failing f = GetParam();
    run(f.steps);
    auto* gc = rt->engine().findObjectOfType<game::GameController>();
    ASSERT_TRUE(gc);
    // The result of run is not looked at, so this is the check that the steps really lost the
    // mission before a reason is asked for.
    ASSERT_EQ(gc->outcome(), game::GameController::Outcome::Failed);
    // The watch is created after the loss, so it has to find the reason in the state the engine is
    // left in.
    EXPECT_EQ(game::autoplay::FailureWatch().why(rt->engine()), f.says);
}

// Both cases lose by waiting. The first starts the mission and lets 200 seconds pass without a
// shot. The second kills one enemy and then stands idle for 60 seconds under fire.
INSTANTIATE_TEST_SUITE_P(Autoplay, ReportedFailure,
                         ::testing::Values(Failing{"TheNewCityClockRanOut", R"([
                                {"pref": {"key": "battlemode", "int": 3}},
                                {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode3"}},
                                {"pref": {"key": "UnlockCurrentLevelString", "string": "Mode3CurrentLevel"}},
                                {"load": "City GP New"},
                                {"wait": 33.5},
                                {"press": "OkButton"},
                                {"wait": 1.5},
                                {"press": "TutorialGotIt"},
                                {"wait": 200.0}])",
                                                   "the time ran out (mission timer)"},
                                           Failing{"ThePlayerWasShotDown", R"([
                                {"pref": {"key": "battlemode", "int": 2}},
                                {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode2"}},
                                {"pref": {"key": "UnlockCurrentLevelString", "string": "Mode2CurrentLevel"}},
                                {"pref": {"key": "Mode2CurrentLevel", "int": 24}},
                                {"load": "City GP"},
                                {"wait": 6.6},
                                {"press": "OkButton"},
                                {"wait": 1.0},
                                {"kill": {"enemy": "nearest"}},
                                {"wait": 60.0}])",
                                                   "the enemies' fire killed the player (player health)"}),
                         [](const auto& info) { return std::string(info.param.name); });

class EconomyRun : public testsupport::ScenarioTest {};

TEST_F(EconomyRun, BuysEachNextRifleAsSoonAsTheCashAllowsAndNeverShowsARewardedVideo) {
    // The economy has no loop of its own for the game: the callback advances it one frame at a
    // time through the fixture's runner.
    game::autoplay::Economy economy(rt->engine(), [&] { runner->frame(); }, {}, {.attempts = 1, .levels = 4});
    const auto report = economy.run();
    ASSERT_TRUE(report.finished) << report.stoppedBecause;
    ASSERT_EQ(report.levels.size(), 4u);
    int earned = 0, spent = 0;
    for (const auto& p : report.purchases) spent += p.price;
    for (const auto& l : report.levels) {
        EXPECT_TRUE(l.result.won) << "mode 1 level " << l.result.level << ": " << l.result.why;
        earned += l.result.cash;
    }
    // This holds only because the run starts from a balance of zero; any starting cash would have
    // to be added to the right-hand side.
    EXPECT_EQ(game::cash::balance(), earned - spent) << "the cash is the pay less the prices";
    // In the panel's order, each as soon as the cash covered it.
    ASSERT_FALSE(report.purchases.empty());
    for (size_t i = 0; i < report.purchases.size(); ++i) {
        const auto& p = report.purchases[i];
        // Rifle 0 is owned from the start, so the first purchase must be rifle 1, the second rifle
        // 2, with none skipped or bought twice.
        EXPECT_EQ(p.weapon, static_cast<int>(i) + 1);
        EXPECT_GE(p.cashBefore, p.price);
        EXPECT_EQ(p.mode, 1);
        EXPECT_EQ(p.level, p.afterLevel + 1) << "bought on the weapon panel before the next mission";
        EXPECT_EQ(eng::prefs().getInt(game::keys::purchasedCar(p.weapon)), 1);
    }
    // The mission at k + 1 must be played with the last rifle bought up to then, or rifle 0 if
    // none was. Purchases are in rising order, so the last match is the best. If rifle 1 came
    // after level 1 and rifle 2 after level 3, missions 2, 3 and 4 would expect rifles 1, 1 and 2.
    // Writing the bound as k + 1 < size also avoids wrapping below zero on an empty report.
    for (size_t k = 0; k + 1 < report.levels.size(); ++k) {
        // After the purchases made before the next mission, the next rifle was too dear.
        int bought = 0;
        for (const auto& p : report.purchases)
            if (p.afterLevel <= static_cast<int>(k) + 1) bought = p.weapon;
        EXPECT_EQ(report.levels[k + 1].weapon, bought) << "the best rifle owned goes into the mission";
    }
    // The format is looked up only on lines that show an ad, since the first comparison
    // short-circuits.
    for (const auto& l : linesWith("ad")) EXPECT_FALSE(l["ad"] == "show" && l["format"] == "rewarded") << l;
}

}  // namespace
