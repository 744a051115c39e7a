/*
 * Checks how the game's configuration is put together from defaults and JSON. Text goes through
 * parseConfig and files through loadConfig; both give a ConfigLoad that pairs a config with a list
 * of problems, so bad input is reported there while the caller still holds a usable config. Whole
 * configurations are compared in their toJson form, with Config::defaults() as the baseline, so a
 * setting that toJson left out would slip past those comparisons.
 */
#include "platform/os/config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/os/test_ids.h"

namespace eng::os {
namespace {

namespace fs = std::filesystem;
using Ids = std::vector<std::string>;

// SNIPER_SOURCE_DIR is a macro the build has to define as a path string; the shipped configuration
// is looked up below it.
fs::path sourceRoot() {
    return fs::path(SNIPER_SOURCE_DIR);
}

TEST(osConfig, DefaultsUseTheNetworksTestIdsAndAnsweringNetworks) {
    Config c = Config::defaults();
    EXPECT_EQ(c.primary.banner, Ids{std::string(test_ids::kBanner)});
    EXPECT_EQ(c.primary.rect, Ids{std::string(test_ids::kBanner)});
    EXPECT_EQ(c.primary.interstitial, Ids{std::string(test_ids::kInterstitial)});
    EXPECT_EQ(c.primary.rewarded, Ids{std::string(test_ids::kRewarded)});
    EXPECT_EQ(c.primary.appOpenSingle, test_ids::kAppOpen);
    EXPECT_EQ(c.secondary.gameId, test_ids::kGameId);
    EXPECT_EQ(c.consent.scene, "ConsentScene");
    EXPECT_EQ(c.primaryBehaviour, PrimaryBehaviour{});
    EXPECT_TRUE(c.primaryBehaviour.fill);
    EXPECT_DOUBLE_EQ(c.primaryBehaviour.loadSeconds, 0.5);
    EXPECT_FALSE(c.device.internet.has_value()) << "the real machine decides by default";
    EXPECT_FALSE(c.device.development);
    EXPECT_TRUE(c.links.ratePrefix.empty());
}

TEST(osConfig, AMissingFileGivesTheDefaultsWithoutComplaint) {
    // A missing file is told apart by fileFound alone: problems stays empty, so a caller that must
    // have the file has to test the flag.
    ConfigLoad load = loadConfig("/nonexistent/dir/game.json");
    EXPECT_FALSE(load.fileFound);
    EXPECT_TRUE(load.problems.empty());
    EXPECT_EQ(toJson(load.config), toJson(Config::defaults()));
}

TEST(osConfig, APartialFileOverridesOnlyWhatItNames) {
    // The comment inside the text is part of the test, because nlohmann's parser rejects comments
    // unless it is told to skip them.
    ConfigLoad load = parseConfig(R"({
        // comments are allowed
        "app": {"id": "com.example.sniper"},
        "ads": {"primary": {"banner": ["b-1", "b-2"], "rewarded": ["r-only"],
                            "behaviour": {"fill": false}},
                "secondary": {"game_id": "777"}},
        "device": {"memory_mb": 1500}
    })");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(load.problems.empty()) << load.problems.front();
    const Config& c = load.config;
    EXPECT_EQ(c.appId, "com.example.sniper");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(c.primary.banner, (Ids{"b-1", "b-2"}));
    EXPECT_EQ(c.primary.rewarded, Ids{"r-only"}) << "a single id is allowed";
    EXPECT_EQ(c.primary.interstitial, Config::defaults().primary.interstitial);
    EXPECT_FALSE(c.primaryBehaviour.fill);
    EXPECT_DOUBLE_EQ(c.primaryBehaviour.loadSeconds, 0.5);
    EXPECT_EQ(c.secondary.gameId, "777");
    EXPECT_EQ(c.secondary.rewardedPlacement, Config::defaults().secondary.rewardedPlacement);
    EXPECT_EQ(c.device.memoryMB, 1500);
    EXPECT_FALSE(c.device.internet.has_value());
}

TEST(osConfig, EachBadValueIsNamedAndKeepsItsDefaultWhileTheRestApplies) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // Each text holds one mistake, and the expected message is only the beginning of the real one.
    // None may use the "app" key, which the loop overwrites.
    const Case cases[] = {
        {R"({"ads": {"primary": {"banner": []}}})", "ads.primary.banner: expected a list of one or more"},
        {R"({"ads": {"primary": {"banner": ["ok", 3]}}})", "ads.primary.banner: expected a list"},
        {R"({"ads": {"primary": {"behaviour": {"load_s": "fast"}}}})",
         "ads.primary.behaviour.load_s: expected a number"},
        {R"({"ads": {"primary": {"behaviour": {"reward": "maybe"}}}})",
         "ads.primary.behaviour.reward: expected one of earned, closed"},
        {R"({"ads": {"secondary": {"behaviour": {"result": "won"}}}})",
         "ads.secondary.behaviour.result: expected one of"},
        {R"({"consent": {"status": 4}})", "consent.status: expected a whole number from 0 to 3"},
        {R"({"analytics": {"dependency_status": 1.5}})",
         "analytics.dependency_status: expected a whole number"},
        {R"({"device": {"memory_mb": -5}})",
         "device.memory_mb: expected a whole number of megabytes or null"},
        {R"({"device": {"internet": "yes"}})", "device.internet: expected true, false or null"},
        {R"({"links": {"rate_prefix": 12}})", "links.rate_prefix: expected a string"},
        {R"({"ads": {"primary": {"bannner": ["x"]}}})", "ads.primary.bannner: unknown key (ignored)"},
        {R"({"ads": []})", "ads: expected an object"},
    };
    Config defaults = Config::defaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Every case also carries one good value, which must still apply.
        nlohmann::json j = nlohmann::json::parse(c.json);
        j["app"] = {{"id", "still.applied"}};
        ConfigLoad load = parseConfig(j.dump());
        // A wrong count leaves the whole test, not just this case, since the next line reads
        // problems[0].
        ASSERT_EQ(load.problems.size(), 1u);
        // rfind with start 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(load.problems[0].rfind(c.problem, 0), 0u) << load.problems[0];
        EXPECT_EQ(load.config.appId, "still.applied");
        nlohmann::json got = toJson(load.config), want = toJson(defaults);
        // The good value is the one intended difference; once it is levelled out, the rest must
        // equal the defaults exactly.
        got["app"] = want["app"];
        EXPECT_EQ(got, want) << "a bad value changed the configuration";
    }
}

TEST(osConfig, AFileThatIsNotJsonKeepsEveryDefaultAndSaysWhere) {
    // The random number keeps test runs that share the temporary directory from using the same
    // file.
    fs::path file =
        fs::temp_directory_path() / ("config-test-" + std::to_string(std::random_device{}()) + ".json");
    {
        // The inner block closes the stream, which flushes the text to disk before loadConfig
        // opens the file.
        std::ofstream out(file);
        out << "{\n  \"app\": {\"id\": \"x\"},\n  \"ads\": {\n}";
    }
    ConfigLoad load = loadConfig(file);
    // Removed before the checks, so that a failing ASSERT cannot leave the file behind.
    fs::remove(file);
    EXPECT_TRUE(load.fileFound);
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_NE(load.problems[0].find(file.string()), std::string::npos);
    EXPECT_NE(load.problems[0].find("not valid JSON"), std::string::npos);
    EXPECT_NE(load.problems[0].find("line 4"), std::string::npos) << load.problems[0];
    EXPECT_EQ(toJson(load.config), toJson(Config::defaults()));
}

TEST(osConfig, TheJsonFormReadsBackTheSame) {
    Config c = Config::defaults();
    c.appId = "a";
    c.primary.rect = {"r1", "r2"};
    c.primaryBehaviour.reward = RewardOutcome::Closed;
    c.secondaryBehaviour.result = ShowResult::Skipped;
    // A stored false differs from an empty optional, which means the real machine is asked; the
    // JSON form has to keep the two apart.
    c.device.internet = false;
    c.device.memoryMB = 2048;
    c.consent.status = 2;
    ConfigLoad back = parseConfig(toJson(c).dump());
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(toJson(back.config), toJson(c));
}

TEST(osConfig, TheShippedGameConfigurationLoadsCleanly) {
    ConfigLoad load = loadConfig(sourceRoot() / "assets/config/game.json");
    ASSERT_TRUE(load.fileFound);
    EXPECT_TRUE(load.problems.empty()) << load.problems.front();
    const Config& c = load.config;
    // The shipped file must give two ids for each of these six lists, so adding or dropping one
    // there means changing this number too.
    for (const auto* ids : {&c.primary.banner, &c.primary.rect, &c.primary.interstitial, &c.primary.rewarded,
                            &c.primary.adaptive, &c.primary.appOpen})
        EXPECT_EQ(ids->size(), 2u);
    EXPECT_FALSE(c.appId.empty());
    EXPECT_FALSE(c.links.ratePrefix.empty());
    EXPECT_FALSE(c.secondary.gameId.empty());
}

}  // namespace
}  // namespace eng::os
