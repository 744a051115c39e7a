// The aim scenarios: touch drags turn the view of the aim range, and the camera angles read back
// stop at the level's limits, wide in one level and narrow in another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScenarioFixture.h"

using nlohmann::json;

namespace {

struct AimCase {
    const char* file;
    std::vector<float> expected;  // the angles the scenario's get steps read back, in order
};

class AimScenarioTest : public testsupport::ScenarioTest, public ::testing::WithParamInterface<AimCase> {
  protected:
    std::vector<json> gets() {
        std::vector<json> v;
        for (auto& l : lines()) {
            EXPECT_FALSE(l.contains("error")) << l.dump();
            if (l.contains("get")) v.push_back(l);
        }
        return v;
    }
};

TEST_P(AimScenarioTest, CameraAnglesFollowTheDragsWithinTheLevelsLimits) {
    const auto& [file, expected] = GetParam();
    EXPECT_EQ(runFile(file), 0);
    auto lines = gets();
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NEAR(lines[i]["value"].get<float>(), expected[i], 1e-3f)
            << "get " << i << ": " << lines[i]["get"].dump();
}

// 0.24 degrees of view per pixel at the mission's initial sensitivity of 1.
INSTANTIATE_TEST_SUITE_P(Levels, AimScenarioTest,
                         ::testing::Values(
                             // Mode 1, level index 23: yaw from -250 to 60.
                             AimCase{"aim_wide_limits.json",
                                     {-120, -250, 110,  // past half a turn to the left
                                      24, 30, 330,      // pitch stops 30 above level
                                      60, 60, -50, 50}},
                             // Mode 3, level index 19: yaw from -20 to 10.
                             AimCase{"aim_narrow_limits.json", {-12, -20, 340, 10, 10, 4, -6, -20, 10}}),
                         [](const auto& info) {
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

}  // namespace
