/*
 * Checks the autoplay options, lets a bot play the chosen missions and prints one result per
 * mission and then a summary, as text or as one JSON object per line. Two paths share Totals,
 * Progress and the print helpers: runAutoplay plans a list of levels and makes a new game for
 * each, while runEconomy keeps a single game and hears about levels and purchases through listener
 * callbacks. Level indices count from 0 in the plan and from 1 in the options and the progress
 * line.
 */
#include "cli/Autoplay.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "autoplay/Economy.h"
#include "autoplay/LevelStart.h"
#include "autoplay/MissionBot.h"
#include "cli/Game.h"
#include "cli/Scenario.h"
#include "platform/core/Log.h"

namespace sniper {

namespace {

using game::autoplay::MissionResult;

// Running sums over the reported results. gameSeconds adds up realSeconds, while the time printed
// per level is playSeconds, so the summary need not equal the sum of the printed times.
struct Totals {
    int played = 0, won = 0, shots = 0, hits = 0, headshots = 0, kills = 0, cash = 0;
    double gameSeconds = 0;  // unscaled: the time a player would have spent
    void add(const MissionResult& r) {
        ++played;
        won += r.won ? 1 : 0;
        shots += r.shots;
        hits += r.hits;
        headshots += r.headshots;
        kills += r.kills;
        cash += r.cash;
        gameSeconds += r.realSeconds;
    }
};

// ordered_json keeps the keys in the order written here. "why" is present for a win too, as null,
// so a reader can count on the key. Times are rounded to hundredths: 12.3456 becomes 1234.56, then
// 1235, then 12.35.
nlohmann::ordered_json resultJson(const MissionResult& r) {
    return {{"mode", r.mode},
            {"level", r.level},
            {"won", r.won},
            {"why", r.won ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(r.why)},
            {"time", std::round(r.playSeconds * 100) / 100},
            {"shots", r.shots},
            {"hits", r.hits},
            {"headshots", r.headshots},
            {"kills", r.kills},
            {"cash", r.cash},
            {"frames", r.frames}};
}

// The field widths keep successive lines in columns: "won" is padded to the six characters of
// "FAILED", and cash carries its sign. The reason comes last because its length varies.
std::string resultLine(const MissionResult& r) {
    std::string s = fmt::format(
        "mode {} level {:>2}  {:<6}  {:>6.1f} s  shots {:>3}  hits {:>3}  headshots {:>3}  cash {:+6}",
        r.mode, r.level, r.won ? "won" : "FAILED", r.playSeconds, r.shots, r.hits, r.headshots, r.cash);
    if (!r.won) s += "  why: " + r.why;
    return s;
}

// One line a terminal shows while a level plays, replaced by its result.
class Progress {
  public:
    // With `on` false both calls print nothing, which keeps the control sequences out of pipes and
    // JSON output.
    explicit Progress(bool on) : on_(on) {}
    void show(const std::string& line) {
        if (!on_) return;
        // The carriage return goes back to the first column and the escape sequence erases to the
        // end of the line, so a shorter text leaves no tail of a longer one. Without a newline a
        // line-buffered stdout would hold the text back, hence the flush.
        std::printf("\r\033[K%s", line.c_str());
        std::fflush(stdout);
    }
    void clear() {
        // Not flushed here: the erase sits in the buffer ahead of whatever the caller prints next.
        if (on_) std::printf("\r\033[K");
    }

  private:
    bool on_;
};

// Pairs of mode (1 to 3) and level index (from 0), ordered by mode and then by level. A 0 in
// either option lifts that filter: mode 2 with level 0 gives all of mode 2, and mode 2 with level
// 5 gives the single pair (2, 4).
std::vector<std::pair<int, int>> plan(const AutoplayOptions& o) {
    std::vector<std::pair<int, int>> levels;
    for (int m = 1; m <= 3; ++m) {
        if (o.mode != 0 && m != o.mode) continue;
        for (int i = 0; i < game::autoplay::levelCount(m); ++i)
            if (o.level == 0 || i == o.level - 1) levels.emplace_back(m, i);
    }
    return levels;
}

void printSummary(const Totals& t, double wall, bool json) {
    // Each ratio falls back to 0 when its divisor is 0, so a run without kills or hits prints 0
    // rather than inf or nan, which JSON could not hold as numbers.
    const double ratio = wall > 0 ? t.gameSeconds / wall : 0;
    const double perKill = t.kills > 0 ? static_cast<double>(t.shots) / t.kills : 0;
    const double headRate = t.hits > 0 ? static_cast<double>(t.headshots) / t.hits : 0;
    if (json) {
        nlohmann::ordered_json j{{"summary",
                                  {{"played", t.played},
                                   {"won", t.won},
                                   {"shots", t.shots},
                                   {"hits", t.hits},
                                   {"headshots", t.headshots},
                                   {"kills", t.kills},
                                   {"cash", t.cash},
                                   {"game_seconds", std::round(t.gameSeconds * 10) / 10},
                                   {"wall_seconds", std::round(wall * 1000) / 1000},
                                   {"real_time_ratio", std::round(ratio * 10) / 10},
                                   {"shots_per_kill", std::round(perKill * 1000) / 1000},
                                   {"headshot_rate", std::round(headRate * 1000) / 1000}}}};
        std::printf("%s\n", j.dump().c_str());
        return;
    }
    std::printf(
        "won %d of %d; %d shots for %d kills (%.2f per kill), %d hits, %d headshots (%.0f%% of hits); "
        "cash %+d\n",
        t.won, t.played, t.shots, t.kills, perKill, t.hits, t.headshots, headRate * 100, t.cash);
    std::printf("%.1f s of game in %.2f s of wall time: %.0f times real time\n", t.gameSeconds, wall, ratio);
}

int runEconomy(eng::Runtime& rt, bool json) {
    using namespace game::autoplay;
    Progress progress(!json && isatty(fileno(stdout)));
    Totals totals;
    int played = 0;
    Economy::Listener listen;
    // `played` counts finished levels, so the level now starting is number played + 1; the index
    // arrives counted from 0.
    listen.starting = [&](int mode, int index) {
        progress.show(fmt::format("[{}] playing mode {} level {}...", played + 1, mode, index + 1));
    };
    // The progress line is erased first so that the purchase starts on an empty line. In the JSON,
    // "before" is an array of mode and level: its first element is not a string, so the braces do
    // not form a key and value.
    listen.purchase = [&](const Purchase& p) {
        progress.clear();
        if (json)
            std::printf("%s\n", nlohmann::ordered_json{{"purchase",
                                                        {{"weapon", p.weapon + 1},
                                                         {"name", p.name},
                                                         {"price", p.price},
                                                         {"cash_before", p.cashBefore},
                                                         {"after_levels_won", p.afterLevel},
                                                         {"before", {p.mode, p.level}}}}}
                                    .dump()
                                    .c_str());
        else
            std::printf(
                "  bought weapon %d, %s, for %d with %d cash, after %d levels won, before mode %d level %d\n",
                p.weapon + 1, p.name.c_str(), p.price, p.cashBefore, p.afterLevel, p.mode, p.level);
    };
    listen.level = [&](const EconomyLevel& l) {
        // One result is added per report, whatever its number of attempts; that number is printed
        // but does not enter the totals.
        ++played;
        totals.add(l.result);
        progress.clear();
        if (json) {
            auto j = resultJson(l.result);
            j["attempts"] = l.attempts;
            j["weapon"] = l.weapon + 1;
            j["cash_after"] = l.cashAfter;
            std::printf("%s\n", j.dump().c_str());
        } else {
            // The temporary strings behind the c_str() calls live until the whole printf
            // expression ends, so the pointers stay valid during the call.
            std::printf("%s  weapon %2d  total cash %6d%s\n", resultLine(l.result).c_str(), l.weapon + 1,
                        l.cashAfter,
                        l.attempts > 1 ? fmt::format("  ({} attempts)", l.attempts).c_str() : "");
        }
        std::fflush(stdout);
    };
    // The clock starts after the caller has made the game, so making it is not counted here;
    // runAutoplay does count it, for every level.
    const auto wallStart = std::chrono::steady_clock::now();
    // The callbacks hold references to the locals above, so the economy has to stay within this
    // function.
    Economy economy(
        rt.engine(), [&] { rt.frame(); }, listen);
    const EconomyReport report = economy.run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    progress.clear();
    if (json) {
        nlohmann::ordered_json curve = nlohmann::ordered_json::array();
        // Each entry is a three-number array: mode, level, cash after the level.
        for (const auto& l : report.levels) curve.push_back({l.result.mode, l.result.level, l.cashAfter});
        nlohmann::ordered_json bought = nlohmann::ordered_json::array();
        for (const auto& p : report.purchases)
            bought.push_back({p.weapon + 1, p.price, p.afterLevel, p.mode, p.level});
        std::printf("%s\n",
                    nlohmann::ordered_json{
                        {"economy",
                         {{"finished", report.finished},
                          {"stopped", report.finished ? nlohmann::ordered_json(nullptr)
                                                      : nlohmann::ordered_json(report.stoppedBecause)},
                          {"cash_curve", curve},
                          {"purchases", bought}}}}
                        .dump()
                        .c_str());
    } else {
        std::printf("cash after each level (mode-level: cash):\n");
        int col = 0;
        // Six entries to a row. The condition increments col before the inner test reads it: the
        // first entry sees col 1 and gets only an indent, the seventh tests 6 % 6 == 0, then sees
        // col 7 and starts a new line.
        for (const auto& l : report.levels)
            std::printf("%s%d-%02d: %6d", col++ % 6 == 0 ? (col > 1 ? "\n  " : "  ") : "   ", l.result.mode,
                        l.result.level, l.cashAfter);
        std::printf("\nrifles bought: %zu of 11", report.purchases.size());
        for (const auto& p : report.purchases)
            std::printf("%s weapon %d for %d before mode %d level %d",
                        &p == &report.purchases.front() ? ":" : ",", p.weapon + 1, p.price, p.mode, p.level);
        std::printf("\n");
        if (!report.finished) std::printf("stopped: %s\n", report.stoppedBecause.c_str());
    }
    printSummary(totals, wall, json);
    // Success here means that the economy run finished, not that won equals played as in
    // runAutoplay.
    return report.finished ? 0 : 1;
}

}  // namespace

int runAutoplay(eng::RuntimeOptions opts, const AutoplayOptions& o) {
    // All option checks come before the log is changed or a game is made, so a bad option returns
    // 2 with no level played.
    if (o.mode != 0 && (o.mode < 1 || o.mode > 3)) {
        std::fprintf(stderr, "sniper autoplay: --mode takes 1, 2 or 3\n");
        return 2;
    }
    // The test for mode 0 stands before levelCount, which is therefore asked only about modes 1 to
    // 3.
    if (o.level != 0 && (o.mode == 0 || o.level < 1 || o.level > game::autoplay::levelCount(o.mode))) {
        std::fprintf(stderr, "sniper autoplay: --level takes a level of the --mode, from 1\n");
        return 2;
    }
    if (!o.all && o.mode == 0) {
        std::fprintf(stderr, "sniper autoplay: say --all, --mode M or --mode M --level L\n");
        return 2;
    }
    if (o.economy && !o.all) {
        std::fprintf(stderr, "sniper autoplay: --economy goes with --all\n");
        return 2;
    }
    // Console logging goes off before the first game is made, so that log lines do not mix with
    // the results.
    eng::Log::setConsole(false);
    if (o.economy) {
        auto rt = makeGame(opts);
        applyScenarioDefaults(*rt);
        return runEconomy(*rt, o.json);
    }
    const auto levels = plan(o);
    Progress progress(!o.json && isatty(fileno(stdout)));
    Totals totals;
    const auto wallStart = std::chrono::steady_clock::now();
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto [mode, index] = levels[i];
        progress.show(
            fmt::format("[{}/{}] playing mode {} level {}...", i + 1, levels.size(), mode, index + 1));
        // Each mission in a run of the game of its own (on the same save), so a level plays the same
        // alone or in a series.
        auto rt = makeGame(opts);
        applyScenarioDefaults(*rt);
        // The order matters: the level is requested, one frame runs, and only then is the bot
        // built on the engine. The bot's callback refers to rt, which is declared earlier in the
        // loop body and so is destroyed after the bot.
        game::autoplay::startLevel(rt->engine(), mode, index);
        rt->frame();
        game::autoplay::MissionBot bot(rt->engine(), [&] { rt->frame(); });
        const MissionResult r = bot.play();
        totals.add(r);
        progress.clear();
        if (o.json)
            std::printf("%s\n", resultJson(r).dump().c_str());
        else
            std::printf("%s\n", resultLine(r).c_str());
        std::fflush(stdout);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    printSummary(totals, wall, o.json);
    // A single lost level is enough for exit status 1.
    return totals.won == totals.played ? 0 : 1;
}

}  // namespace sniper
