#pragma once
// The levels of all three modes as test parameters, named by mode and level number ("Snow1",
// "City40", "NewCity20").
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace missiontest {

struct LevelCase {
    int mode;
    int level;  // the level index
};

inline std::vector<LevelCase> allLevels() {
    std::vector<LevelCase> out;
    for (int mode = 1; mode <= 3; ++mode)
        for (int level = 0; level < (mode == 1 ? 30 : mode == 2 ? 40 : 20); ++level)
            out.push_back({mode, level});
    return out;
}

inline std::string levelCaseName(const ::testing::TestParamInfo<LevelCase>& info) {
    static const char* kModes[] = {"", "Snow", "City", "NewCity"};
    return kModes[info.param.mode] + std::to_string(info.param.level + 1);
}

}  // namespace missiontest
