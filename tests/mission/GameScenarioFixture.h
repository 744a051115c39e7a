#pragma once
// The whole game behind the scenario runner, with a trace read back line by line: for tests that
// drive missions through scenario files and then look inside the running scenes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "MissionFixture.h"
#include "cli/Game.h"
#include "cli/Scenario.h"
#include "cli/Steps.h"

namespace missiontest {

namespace fs = std::filesystem;
using nlohmann::json;

class GameScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setConsole(false);
        dir = fs::temp_directory_path() / ("sniper-mission-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        eng::RuntimeOptions o;
        o.dataDir = dir;
        rt = sniper::makeGame(o);
        game::adsbridge::install(&ads);
        out = std::tmpfile();
        trace = std::make_unique<sniper::Trace>(out);
        runner = std::make_unique<sniper::ScenarioRunner>(*rt, *trace);
        sniper::registerGameSteps(*runner);
    }
    void TearDown() override {
        runner.reset();
        rt.reset();
        game::adsbridge::install(nullptr);
        std::fclose(out);
        fs::remove_all(dir);
        Log::setConsole(true);
    }
    int run(const std::string& file) {
        std::ifstream in(fs::path(SNIPER_SOURCE_DIR) / "tests/scenarios" / file);
        return runner->run(json::parse(in));
    }
    std::vector<json> lines() {
        std::fflush(out);
        std::rewind(out);
        std::vector<json> v;
        static char buf[1 << 16];
        while (std::fgets(buf, sizeof buf, out)) v.push_back(json::parse(buf));
        return v;
    }
    // The value of the last get step that asked for `what` (an object, a pref or a type's field).
    json got(const std::string& what) {
        json v;
        for (auto& l : lines()) {
            if (!l.contains("get")) continue;
            const json& g = l["get"];
            if ((g.contains("object") && g["object"] == what) || (g.contains("pref") && g["pref"] == what) ||
                (g.contains("field") && g["field"] == what))
                v = l["value"];
        }
        return v;
    }
    bool logged(const std::string& line) {
        for (auto& l : lines())
            if (l.contains("log") && l["log"] == line) return true;
        return false;
    }

    fs::path dir;
    std::unique_ptr<eng::Runtime> rt;
    RecordingAds ads;
    std::FILE* out = nullptr;
    std::unique_ptr<sniper::Trace> trace;
    std::unique_ptr<sniper::ScenarioRunner> runner;
};

}  // namespace missiontest
