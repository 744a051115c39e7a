/*
 * Drives the scenario runner with JSON steps and checks the trace lines, error count and exit
 * status that come back. Most tests work in process: steps go to the fixture's runner, which
 * advances the runtime, and the assertions pick trace lines by key or read the runtime directly. A
 * small component registered under its own type name gives the call, send and get steps something
 * with known state, and it exists only once scene 7 has been loaded. The last test instead starts
 * the built program through the shell and sees only its exit codes, its output and the save it
 * leaves on disk.
 */
#include "cli/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "support/ScenarioFixture.h"

using nlohmann::json;

namespace {

// A component the scenario can call and inspect.
struct Probe : eng::Component {
    // Scenario steps address the component by this string, as in "type": "Probe".
    static constexpr std::string_view kTypeName = "Probe";
    int count = 0;
    std::string label = "idle";
    eng::ObjRef target;
    void bump() { ++count; }
    void add(int n) { count += n; }
    void say() { eng::Log::info("probe says hi"); }
    // The strings given here are what the JSON steps use as "op" and "field". A member left out of
    // this list cannot be reached from a scenario, so new ones have to be added here as well.
    static void reflect(eng::TypeBuilder<Probe>& b) {
        b.op("bump", &Probe::bump).op("add", &Probe::add).op("say", &Probe::say);
        b.field("count", &Probe::count).field("label", &Probe::label).ref("target", &Probe::target);
    }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<Probe>();

// The game with a scene of its own at index 7: a probe and the object it refers to.
class ScenarioTest : public testsupport::ScenarioTest {
  protected:
    void prepare(eng::Runtime& game) override {
        // Steps can load the scene by this index. Tests that touch the probe load 7 first, because
        // the probe is created by this builder.
        game.engine().sceneList().define("Probe Scene", 7, [](eng::Engine& e) {
            auto& go = e.createObject("_Probe");
            auto& p = go.AddComponent<Probe>();
            p.target = &e.createObject("thing");
        });
    }
};

TEST_F(ScenarioTest, LoadTracesTheSceneAndEndsAfterItsFirstFrame) {
    EXPECT_EQ(runner->run(json::parse(R"([{"load": "MainMenu"}, {"load": 7}, {"get": {"scene": true}}])")),
              0);
    // Picks out only the load lines: the get step's answer sits under "get", so the count is two
    // although three steps ran.
    auto scenes = linesWith("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["scene"], "MainMenu");
    EXPECT_EQ(scenes[0]["index"], 1);
    EXPECT_EQ(scenes[1]["scene"], "Probe Scene");
    auto gets = linesWith("get");
    EXPECT_EQ(gets[0]["value"], (json{{"name", "Probe Scene"}, {"index", 7}}));
    // The count covers both loads together; the get step has to answer without letting further
    // frames pass unnoticed.
    EXPECT_EQ(rt->engine().time().frameCount, 4u);
    // Every line starts with the time.
    for (const auto& line : textLines()) EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
}

TEST_F(ScenarioTest, WaitAndFramesAdvanceTime) {
    runner->run(json::parse(R"([{"wait": 2.5}, {"frames": 3}])"));
    // Frames last 1/60 s here: 2.5 s is 150 frames, and 3 more make 153. The trace clock then
    // reads 153 / 60 = 2.55 s.
    EXPECT_EQ(rt->engine().time().frameCount, 153u);
    EXPECT_NEAR(trace->time(), 2.55, 1e-6);
}

TEST_F(ScenarioTest, CallSendAndGetFields) {
    // A development build: release builds switch the game's debug lines off when the ad manager
    // starts with the first scene.
    int rc = runner->run(json::parse(R"([
        {"device": {"development": true}},
        {"load": 7},
        {"call": {"type": "Probe", "op": "bump", "args": []}},
        {"call": {"type": "Probe", "op": "add", "args": [4]}},
        {"send": {"object": "_Probe", "op": "say", "args": []}},
        {"get": {"type": "Probe", "field": "count"}},
        {"get": {"type": "Probe", "field": "label"}},
        {"get": {"type": "Probe", "field": "target"}}
    ])"));
    EXPECT_EQ(rc, 0);
    auto gets = linesWith("get");
    ASSERT_EQ(gets.size(), 3u);
    // One bump and an add of 4, starting from 0, give 5, so both calls reached the same probe.
    EXPECT_EQ(gets[0]["value"], 5);
    EXPECT_EQ(gets[1]["value"], "idle");
    // A reference field is reported as an object describing its target, not as a bare value.
    EXPECT_EQ(gets[2]["value"]["name"], "thing");
    EXPECT_EQ(gets[2]["value"]["active"], true);
    // The ad manager of the first scene writes its own lines too; the send wrote exactly one.
    auto logs = linesWith("log");
    EXPECT_EQ(
        std::count_if(logs.begin(), logs.end(), [](const json& l) { return l["log"] == "probe says hi"; }),
        1);
}

TEST_F(ScenarioTest, PrefWritesAreTracedAndReadBackWithTheirType) {
    runner->run(json::parse(R"([
        {"pref": {"key": "TotalCash", "int": 1000}},
        {"pref": {"key": "Volume", "float": 0.5}},
        {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode1"}},
        {"get": {"pref": "TotalCash"}}, {"get": {"pref": "Volume"}},
        {"get": {"pref": "UnlockLevelModeString"}}, {"get": {"pref": "never"}}
    ])"));
    // Only the three writes produce "pref" lines; the reads further down the script are traced
    // under "get".
    auto prefs = linesWith("pref");
    ASSERT_EQ(prefs.size(), 3u);
    EXPECT_EQ(prefs[0]["key"], "TotalCash");
    EXPECT_EQ(prefs[0]["value"], 1000);
    auto gets = linesWith("get");
    EXPECT_EQ(gets[0]["value"], 1000);
    EXPECT_EQ(gets[0]["type"], "int");
    // 0.5 has an exact binary form, so the round trip through a float can be compared for
    // equality.
    EXPECT_EQ(gets[1]["value"], 0.5);
    EXPECT_EQ(gets[1]["type"], "float");
    EXPECT_EQ(gets[2]["value"], "UnlockLevelMode1");
    // A key that was never written reads as null rather than as a zero or an error, so a scenario
    // can tell the two apart.
    EXPECT_EQ(gets[3]["value"], nullptr);
    // Reads the store itself, so the value is known to have reached the game and not just the
    // trace.
    EXPECT_EQ(rt->prefs().getInt("TotalCash"), 1000);
}

TEST_F(ScenarioTest, StepsThatCannotRunWriteAnErrorAndExitWithTwo) {
    // The numeric entries probe the edges: 216001 frames is one past an hour at 60 a second (3600
    // x 60 = 216000), and 3600.5 s is past an hour too. 10000000000000000000 exceeds the signed
    // 64-bit maximum of about 9.22e18, so it must be refused rather than wrapped to another count.
    // The entry with both "frames" and "wait" names two actions in one step. Keep the third entry
    // in place, since its message is checked by position below.
    const char* bad[] = {
        R"({"load": "Nowhere"})",
        R"({"load": 42})",
        R"({"call": {"type": "Nobody", "op": "x"}})",
        R"({"call": {"type": "Probe", "op": "nothing"}})",
        R"({"call": {"type": "Probe", "op": "add", "args": ["seven"]}})",
        R"({"send": {"object": "ghost", "op": "say"}})",
        R"({"send": {"object": "_Probe", "op": "notThere"}})",
        R"({"get": {"type": "Probe", "field": "missing"}})",
        R"({"pref": {"key": "k"}})",
        R"({"wait": "soon"})",
        R"({"wait": -1})",
        R"({"wait": 3600.5})",
        R"({"wait": 1e19})",
        R"({"frames": -1})",
        R"({"frames": 216001})",
        R"({"frames": 10000000000000000000})",
        R"({"frames": 2.5})",
        R"({"teleport": true})",
        R"({"frames": 1, "wait": 1})",
        R"({"app_state": "asleep"})",
        R"({"fire": true})",
    };
    // With the probe present, the entries that name it fail for the bad op, argument or field and
    // not because the component is absent.
    runner->runStep(json::parse(R"({"load": 7})"));
    for (const char* s : bad) {
        int before = runner->errors();
        EXPECT_FALSE(runner->runStep(json::parse(s))) << s;
        // Exactly one more error per step: a step that reported twice would also break the count
        // of error lines below.
        EXPECT_EQ(runner->errors(), before + 1) << s;
    }
    auto errs = linesWith("error");
    ASSERT_EQ(errs.size(), std::size(bad));
    for (auto& e : errs) EXPECT_TRUE(e["error"].is_string());
    EXPECT_EQ(errs[2]["error"], "no component type named Nobody")
        << "an unknown type is told from an absent one";
    // An empty script adds no error of its own, so the 2 can come only from the runner's
    // accumulated count.
    EXPECT_EQ(runner->run(json::array()), 2) << "earlier errors decide the exit status";
}

TEST_F(ScenarioTest, TimeScaleAndAppState) {
    runner->run(json::parse(
        R"([{"get": {"time_scale": true}}, {"app_state": "background"}, {"app_state": "foreground"}])"));
    EXPECT_EQ(linesWith("get")[0]["value"], 1.0);
    EXPECT_EQ(runner->errors(), 0);
}

TEST(SniperBinary, ScenarioExitStatusAndFreshDataDir) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("sniper-bin-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the program reads it.
    std::ofstream(dir / "ok.json")
        << R"([{"pref": {"key": "TotalCash", "int": 5}}, {"get": {"pref": "TotalCash"}}])";
    std::ofstream(dir / "bad.json") << R"([{"call": {"type": "Nope", "op": "x"}}])";
    std::ofstream(dir / "broken.json") << "[{";
    std::string bin = std::string(SNIPER_BINARY_DIR) + "/app/sniper";
    auto run = [&](const std::string& args) {
        int st = std::system((bin + " " + args + " > " + (dir / "out.txt").string() + " 2>&1").c_str());
        // std::system returns a wait status, not the exit code itself, so the code has to be
        // extracted before comparing it with 0 or 2.
        return WEXITSTATUS(st);
    };
    EXPECT_EQ(run("--data-dir " + (dir / "data").string() + " scenario " + (dir / "ok.json").string()), 0);
    EXPECT_EQ(run("scenario " + (dir / "bad.json").string()), 2);
    // Text that does not parse and a file that does not exist both end with 2, the same status as
    // a step that fails.
    EXPECT_EQ(run("scenario " + (dir / "broken.json").string()), 2);
    EXPECT_EQ(run("scenario " + (dir / "absent.json").string()), 2);
    // The save written by the first run is there for the prefs tool.
    EXPECT_EQ(run("--data-dir " + (dir / "data").string() + " prefs get TotalCash"), 0);
    // Each run overwrites out.txt, so it must be read here, before the next command replaces the
    // output of "prefs get".
    std::ifstream in(dir / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "int 5\n");
    EXPECT_EQ(run("--data-dir " + (dir / "data").string() + " prefs set Volume float 0.25"), 0);
    // The type is named on the command line, and a value that does not parse as that type is
    // refused with status 2.
    EXPECT_EQ(run("--data-dir " + (dir / "data").string() + " prefs set Volume int abc"), 2);
    fs::remove_all(dir);
}

}  // namespace
