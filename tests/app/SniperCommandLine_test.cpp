// The `sniper` executable's command line and what it tells the user: options on either side of the
// subcommand, the save tool's messages and exit statuses, bounded times, and the warnings made
// before a scenario's trace starts (damaged save, bad configuration, values the game cannot use),
// which must reach both the trace and stderr.
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/prefs/PrefStore.h"
#include "support/SniperProgram.h"

namespace {

using nlohmann::json;
using testsupport::Finished;
using testsupport::logged;
using testsupport::occurrences;

class SniperCommandLine : public testsupport::SniperProgramTest {};

TEST_F(SniperCommandLine, GlobalOptionsAreTakenOnEitherSideOfTheSubcommand) {
    const std::string d = data.string();
    const std::string steps = scenario(json::parse(R"([{"pref": {"key": "TotalCash", "int": 5}}])"));
    struct Case {
        std::vector<std::string> args;
        std::string out;  // in standard output
    };
    const std::vector<Case> cases = {
        {{"--data-dir", d, "scenario", steps}, "\"TotalCash\""},
        {{"scenario", steps, "--data-dir", d}, "\"TotalCash\""},
        {{"--data-dir", d, "prefs", "get", "TotalCash"}, "int 5"},
        {{"prefs", "get", "TotalCash", "--data-dir", d}, "int 5"},
        {{"prefs", "--data-dir", d, "get", "TotalCash"}, "int 5"},
        {{"prefs", "set", "Count", "int", "-5", "--data-dir", d}, "Count = int -5"},
        {{"analytics", "--data-dir", d, "--limit", "3"}, ""},
        {{"--data-dir", d, "--seconds", "16", "demo"}, "(16 s of game time)"},
        {{"--data-dir", d, "demo", "--seconds", "16"}, "(16 s of game time)"},
        // The way into the mission is longer than that.
        {{"--data-dir", d, "demo", "--seconds", "3"}, "(15 s of game time)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
        Finished f = sniper(c.args);
        EXPECT_EQ(f.status, 0) << f.err;
        EXPECT_NE(f.out.find(c.out), std::string::npos) << f.out;
    }
    EXPECT_EQ(eng::PrefStore::open(save())->getInt("Count"), -5);

    Finished unknown = sniper({"scenario", steps, "--no-such-option"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--no-such-option"), std::string::npos) << unknown.err;
}

// Each mistake gets its own message and a non-zero status, and leaves the save as it was.
TEST_F(SniperCommandLine, TheSaveToolSaysWhatWentWrong) {
    const std::string d = data.string();
    ASSERT_EQ(sniper({"--data-dir", d, "prefs", "set", "TotalCash", "int", "1100"}).status, 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"delete", "MISSING"}, 1, "there is no key \"MISSING\" in the save"},
        {{"set", "", "int", "1"}, 2, "the key must not be empty"},
        {{"get", ""}, 2, "the key must not be empty"},
        {{"set", "K", "float", "1e40"}, 2, "out of range for a 32-bit float"},
        {{"set", "K", "float", "-1e40"}, 2, "out of range for a 32-bit float"},
        {{"set", "K", "float", "abc"}, 2, "not a number: abc"},
        {{"set", "K", "float", ""}, 2, "not a number"},
        {{"set", "K", "int", "3000000000"}, 2, "out of range for a 32-bit integer"},
        {{"set", "K", "int", "1.5"}, 2, "not a whole number: 1.5"},
        {{"set", "K", "bool", "1"}, 2, "the type is int, float or string, not bool"},
        {{"set", "K", "int"}, 2, "usage: sniper prefs"},
        {{"rename", "K"}, 2, "usage: sniper prefs"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--data-dir", d, "prefs"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.err);
        Finished f = sniper(args);
        EXPECT_EQ(f.status, c.status);
        EXPECT_NE(f.err.find(c.err), std::string::npos) << f.err;
        EXPECT_EQ(f.out, "");
    }
    auto s = eng::PrefStore::open(save());
    EXPECT_EQ(s->entries().size(), 1u);
    EXPECT_EQ(s->getInt("TotalCash"), 1100);
}

// A write that cannot reach the file is a failure, not a success with the old value kept.
TEST_F(SniperCommandLine, AWriteTheSaveCannotTakeFailsAndSaysSo) {
    // A plain file where the data folder should be: no save can be opened there.
    const std::string blocked = file("not-a-folder", "x");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"set", "TotalCash", "int", "5"}, {"set", "Volume", "float", "0.5"}, {"delete", "TotalCash"}}) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        std::vector<std::string> all = {"--data-dir", blocked, "prefs"};
        all.insert(all.end(), args.begin(), args.end());
        Finished f = sniper(all);
        EXPECT_NE(f.status, 0);
        if (args[0] == "set") {
            EXPECT_NE(f.err.find("could not write \"" + args[1] + "\""), std::string::npos) << f.err;
            EXPECT_NE(f.err.find("the save is unchanged"), std::string::npos) << f.err;
            EXPECT_EQ(f.out, "");
        }
    }
}

TEST_F(SniperCommandLine, TimesAreBounded) {
    for (const char* seconds : {"inf", "nan", "-1", "0", "1e19", "3601", "soon"}) {
        SCOPED_TRACE(seconds);
        Finished demo = sniper({"--data-dir", data.string(), "demo", "--seconds", seconds});
        EXPECT_EQ(demo.status, 2);
        EXPECT_NE(demo.err.find("--seconds: expected a number of seconds above 0 and at most 3600"),
                  std::string::npos)
            << demo.err;
    }
    // A scenario step of any size used to run for ever; now it is an error, and the run ends.
    Finished f = sniper({"scenario", scenario(json::parse(R"([{"wait": 1e19}, {"frames": 99999999999}])"))});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(occurrences(f.out, "\"error\":\"wait takes a number of seconds from 0 to 3600\""), 1u) << f.out;
    EXPECT_EQ(occurrences(f.out, "\"error\":\"frames takes a count from 0 to 216000\""), 1u) << f.out;
}

// The save and the configuration as a user may leave them; each problem is told once, as a trace
// `log` line with its level and on stderr, and the value the game then uses is its default.
TEST_F(SniperCommandLine, WarningsMadeBeforeTheTraceListensReachItAndStderr) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string warning;      // in the one warning line
        double volumePercentage;  // what the settings panel shows for the music
    };
    auto withSave = [this](std::function<void(eng::PrefStore&)> fill) {
        return [this, fill] { fill(*eng::PrefStore::open(save())); };
    };
    const std::vector<Case> cases = {
        {"a damaged save",
         [this] {
             std::filesystem::create_directories(data);
             std::ofstream(save()) << "this is not a database, not even close to one.....";
         },
         "could not be read", 100},
        {"a bad configuration value", [this] { file("config.json", R"({"consent": {"status": 9}})"); },
         "consent.status: expected a whole number from 0 to 3", 100},
        {"a row the game cannot use",
         [this] {
             eng::PrefStore::open(save())->setInt("TotalCash", 1);
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(save().c_str(), &db), SQLITE_OK);
             sqlite3_exec(db, "INSERT INTO prefs VALUES('privacy', 9, 1, NULL, NULL)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         },
         "The save's row \"privacy\" cannot be used", 100},
        {"a setting of the wrong type", withSave([](eng::PrefStore& s) { s.setInt("Volume", 1); }),
         "The save holds \"Volume\" as an int, but the game reads it as a float", 100},
        {"a setting that is not a number", withSave([nan](eng::PrefStore& s) { s.setFloat("Volume", nan); }),
         "The save's \"Volume\" is nan, not a setting from 0 to 1: 1 is used.", 100},
        {"a setting out of range", withSave([](eng::PrefStore& s) { s.setFloat("Volume", 7.5f); }),
         "The save's \"Volume\" is 7.5, not a setting from 0 to 1: 1 is used.", 100},
        {"a good setting", withSave([](eng::PrefStore& s) { s.setFloat("Volume", 0.25f); }), "", 25},
    };
    // The menu reads the settings when it starts and when its settings panel opens: twice each.
    const std::string steps = scenario(json::parse(R"([
        {"load": "MainMenu"}, {"call": {"type": "MenuController", "op": "SetSlider"}},
        {"load": "MainMenu"}, {"call": {"type": "MenuController", "op": "SetSlider"}},
        {"get": {"pref": "VolumePercentage"}}
    ])"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data);
        std::filesystem::remove(dir / "config.json");
        c.prepare();
        std::vector<std::string> env;
        if (std::filesystem::exists(dir / "config.json"))
            env.push_back("SNIPER_CONFIG=" + (dir / "config.json").string());
        Finished f = sniper({"scenario", steps, "--data-dir", data.string()}, env);
        EXPECT_EQ(f.status, 0) << f.out;
        auto lines = testsupport::traceLines(f.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_NEAR(lines.back()["value"].get<double>(), c.volumePercentage, 1e-3) << lines.back().dump();
        const auto warnings = logged(f.out, "warning", "");
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            EXPECT_EQ(f.err, "");
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << f.out;
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_EQ(occurrences(f.err, "warning: " + warnings[0] + "\n"), 1u) << f.err;
    }
}

}  // namespace

// A run without --data-dir plays on a fresh save of its own and removes it when it ends, also
// when the scenario cannot run.
TEST_F(SniperCommandLine, AFreshSaveGoesWhenTheRunEnds) {
    const std::filesystem::path tmp = dir / "tmp";
    std::filesystem::create_directories(tmp);
    const std::string good = scenario(json::parse(R"([{"pref": {"key": "TotalCash", "int": 5}}])"));
    const std::string bad = scenario(json::parse(R"([{"no such step": 1}])"), "bad.json");
    for (const std::string& steps : {good, bad}) {
        SCOPED_TRACE(steps);
        Finished f = sniper({"scenario", steps}, {"TMPDIR=" + tmp.string()});
        EXPECT_EQ(f.status, steps == good ? 0 : 2) << f.err;
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << std::filesystem::directory_iterator(tmp)->path();
    }
}
