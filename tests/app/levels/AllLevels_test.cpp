// The bot plays each of the 90 missions as a player would and wins it; a lost one says which
// reporter failed it, or why the bot could find no shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/LevelStart.h"
#include "autoplay/MissionBot.h"
#include "support/ScenarioFixture.h"

namespace {

struct Level {
    int mode, index;
};

std::vector<Level> allLevels() {
    std::vector<Level> v;
    for (int m = 1; m <= 3; ++m)
        for (int i = 0; i < game::autoplay::levelCount(m); ++i) v.push_back({m, i});
    return v;
}

class EveryLevel : public testsupport::ScenarioTest, public ::testing::WithParamInterface<Level> {};

TEST_P(EveryLevel, TheBotWinsIt) {
    const Level l = GetParam();
    ASSERT_TRUE(game::autoplay::startLevel(rt->engine(), l.mode, l.index));
    runner->frame();
    game::autoplay::MissionBot bot(rt->engine(), [&] { runner->frame(); });
    const auto r = bot.play();
    ASSERT_TRUE(r.won) << "mode " << l.mode << " level " << l.index + 1 << " was lost: " << r.why;
    EXPECT_GE(r.cash, 500) << "a win pays";
}

// "Snow01" .. "NewCity20".
std::string levelName(const ::testing::TestParamInfo<Level>& info) {
    const std::string modes[] = {"", "Snow", "City", "NewCity"};
    const int n = info.param.index + 1;
    return modes[info.param.mode] + (n < 10 ? "0" : "") + std::to_string(n);
}

INSTANTIATE_TEST_SUITE_P(Autoplay, EveryLevel, ::testing::ValuesIn(allLevels()), levelName);

}  // namespace
