// The aim scenarios: touch drags turn the view of the aim range, and the camera angles read back
// stop at the level's limits, wide in one level and narrow in another.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cli/Game.h"
#include "cli/Scenario.h"
#include "cli/Steps.h"
#include "platform/core/Log.h"

using nlohmann::json;

namespace {

class AimScenarioTest : public ::testing::TestWithParam<std::pair<const char*, std::vector<float>>> {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("sniper-aim-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        eng::RuntimeOptions o;
        o.dataDir = dir;
        rt = sniper::makeGame(o);
        out = std::tmpfile();
        trace = std::make_unique<sniper::Trace>(out);
        runner = std::make_unique<sniper::ScenarioRunner>(*rt, *trace);
        sniper::registerGameSteps(*runner);
        eng::Log::setConsole(false);
    }
    void TearDown() override {
        eng::Log::setConsole(true);
        runner.reset();
        rt.reset();
        std::fclose(out);
        std::filesystem::remove_all(dir);
    }
    std::vector<json> gets() {
        std::fflush(out);
        std::rewind(out);
        std::vector<json> v;
        char buf[4096];
        while (std::fgets(buf, sizeof buf, out)) {
            json l = json::parse(buf);
            EXPECT_FALSE(l.contains("error")) << l.dump();
            if (l.contains("get")) v.push_back(l);
        }
        return v;
    }
    std::filesystem::path dir;
    std::unique_ptr<eng::Runtime> rt;
    std::FILE* out = nullptr;
    std::unique_ptr<sniper::Trace> trace;
    std::unique_ptr<sniper::ScenarioRunner> runner;
};

TEST_P(AimScenarioTest, CameraAnglesFollowTheDragsWithinTheLevelsLimits) {
    auto [file, expected] = GetParam();
    std::ifstream in(std::string(SNIPER_SOURCE_DIR) + "/tests/scenarios/" + file);
    ASSERT_TRUE(in) << file;
    EXPECT_EQ(runner->run(json::parse(in)), 0);
    auto lines = gets();
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NEAR(lines[i]["value"].get<float>(), expected[i], 1e-3f)
            << "get " << i << ": " << lines[i]["get"].dump();
}

// 0.24 degrees of view per pixel at the mission's initial sensitivity of 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, AimScenarioTest,
    ::testing::Values(
        // Mode 1, level index 23: yaw from -250 to 60.
        std::pair{"aim_wide_limits.json", std::vector<float>{-120, -250, 110,  // past half a turn to the left
                                                             24, 30, 330,      // pitch stops 30 above level
                                                             60, 60, -50, 50}},
        // Mode 3, level index 19: yaw from -20 to 10.
        std::pair{"aim_narrow_limits.json", std::vector<float>{-12, -20, 340, 10, 10, 4, -6, -20, 10}}));

}  // namespace
