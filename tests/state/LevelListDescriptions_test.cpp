/*
 * Compares the texts shown in the level list with those the mission takes from Constants, which
 * are kept as a second copy. missionDescription() maps a mode number to the matching setter, so
 * both sides can be asked for the same mode and level. One test spells out the three levels that
 * differ and another requires equality at all the others; together they cover every valid level.
 * The remaining tests check display texts, modes and levels out of range, and upper-casing by
 * culture.
 */
#include "state/LevelListDescriptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/core/TextCase.h"
#include "state/Constants.h"

namespace {

// Both sides upper-case by the current culture, so one override keeps the literals and the
// comparisons independent of the machine.
class LevelListDescriptionsTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::setCultureOverride("en-US"); }
    void TearDown() override { eng::setCultureOverride(""); }
};

// What the mission's catalogue stores for the same mode and level.
std::string missionDescription(int mode, int level) {
    // A new object each time, so a level out of range yields an empty string and not the text of
    // an earlier call.
    game::Constants constants;
    switch (mode) {
        case 1:
            constants.set_Snow_level_Description(level);
            break;
        case 2:
            constants.set_City_level_Description(level);
            break;
        // Mode 3 and any unknown mode share this branch, the same fallback the list uses.
        default:
            constants.set_CityNEW_level_Description(level);
            break;
    }
    return constants.getModeDescription();
}

// The three places where the list differs from the mission.
TEST_F(LevelListDescriptionsTest, DiffersFromTheMissionInThreePlaces) {
    struct Case {
        int level;
        std::string list;
        std::string mission;
    };
    // All three are in mode 2. Level 0 differs only in letter case, levels 11 and 19 in how the
    // sentence ends.
    const Case cases[] = {
        {0, "THE HACKER IS ATTACHING A BOMB CHIP NEAR BUILDING,STOP HIM",
         "The Hacker is attaching a bomb chip near building,Stop Him"},
        {11, "MAFIA BOSS IS GOING TO A SECRET MEETING.TAKE HIM DOWN BEFOE HE LANDS FROM THE HELICOPTER",
         "MAFIA BOSS IS GOING TO A SECRET MEETING.TAKE HIM DOWN"},
        {19,
         "THE SUSPECTED BLACK CAR HAS BEEN SPOTTED IN THE CITY. DESTROY THE CAR BEFORE ENTERING THE GARAGE",
         "THE SUSPECTED BLACK CAR HAS BEEN SPOTTED IN THE CITY. DESTROY THE CAR BY HITTING OIL BARREL"},
    };
    // Both sides are compared with literals, so a change to either copy shows up, even one that
    // would make them equal.
    for (const Case& c : cases) {
        EXPECT_EQ(game::levelListDescription(2, c.level), c.list) << c.level;
        EXPECT_EQ(missionDescription(2, c.level), c.mission) << c.level;
    }
}

// Everywhere else the list shows exactly what the mission shows, so the two
// copies cannot drift apart.
TEST_F(LevelListDescriptionsTest, MatchesTheMissionEverywhereElse) {
    struct Range {
        int mode;
        int count;
    };
    for (const Range r : {Range{1, 30}, Range{2, 40}, Range{3, 40}}) {
        for (int level = 0; level < r.count; ++level) {
            // These must stay the same three levels as in the table above; a further intended
            // difference has to be entered in both places.
            if (r.mode == 2 && (level == 0 || level == 11 || level == 19)) continue;
            const std::string shown = game::levelListDescription(r.mode, level);
            // Two empty strings would pass the comparison below, so a text missing on both sides
            // is caught here.
            EXPECT_FALSE(shown.empty()) << r.mode << " " << level;
            EXPECT_EQ(shown, missionDescription(r.mode, level)) << r.mode << " " << level;
        }
    }
}

TEST_F(LevelListDescriptionsTest, ShowsTextsInTheirDisplayForm) {
    struct Case {
        int mode;
        int level;
        std::string expected;
    };
    const Case cases[] = {
        {1, 0, "FIND THE ENEMIES NEAR THE TANK AND VEHICLE"},
        {1, 24, "ENEMIES ARE APPROACHING TOWARDS TANK.KILL THEM BEFORE THEY REACH THE TANK "},
        {2, 1, "ATTACKERS ARE PLANNING TO TAKE OVER THE BUILDING AND PEOPLE,KILL THEM BOTH"},
        {2, 30,
         "SOME SECRET AGENTS ARE HAVING A MEETING TO KILL ALL OF THE THEM  NOTE: THEY ARE WEARING A SUIT"},
        {3, 10,
         "<color=#00ffffff>Criminals </color> driving a <color=#00ffffff> Red Jeep</color>. Make sure this "
         "is his "
         "last ride"},
        {3, 19,
         "The criminial driving a red car.Hit the <color=#00ffffff>Barrel</color> to teach him a lesson"},
        {3, 20, "A SHARPSHOOTER IS ABOUT TO SHOOT AN UNKNOWN TARGET,KILL HIM BEFORE HE ELLIMINATE SOMEONE"},
        // Any mode other than 1 and 2 reads the mode-3 texts.
        {0, 0, "Shoot the <color=#00ffffff> Gangster</color> standing near the building"},
        {4, 13, "Save the hostages from the <color=#00ffffff> Kidnappers</color> "},
        {-7, 39, "PRISONERS ARE TRYING TO ESCAPE FROM THE DESSERT PRISON, KILL ALL OF THEM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::levelListDescription(c.mode, c.level), c.expected) << c.mode << " " << c.level;
    }
}

TEST_F(LevelListDescriptionsTest, EmptyOutsideTheModesRange) {
    struct Case {
        int mode;
        int level;
    };
    // Level 39 exists in modes 2 and 3 but not in mode 1, which ends at 29. Mode 5 falls back to
    // the mode 3 texts and so has their limit of 40.
    const Case cases[] = {
        {1, -1}, {1, 30}, {1, 39}, {2, -1}, {2, 40}, {3, -1}, {3, 40}, {5, 40}, {2, INT_MIN}, {3, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::levelListDescription(c.mode, c.level), "") << c.mode << " " << c.level;
    }
}

TEST_F(LevelListDescriptionsTest, UpperCaseFollowsTheCulture) {
    eng::setCultureOverride("tr-TR");
    // The list upper-cases this level, so every small i turns into U+0130; the mission's own copy
    // of it would not change.
    EXPECT_EQ(game::levelListDescription(2, 0),
              "THE HACKER \u0130S ATTACH\u0130NG A BOMB CH\u0130P NEAR BU\u0130LD\u0130NG,STOP H\u0130M");
    // Mode 3 level 6 is shown as written, so the Turkish culture leaves its small i alone.
    EXPECT_EQ(game::levelListDescription(3, 6),
              "Shoot down the <color=#00ffffff>Man with a briefcase</color>");
}

}  // namespace
