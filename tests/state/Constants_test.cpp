/*
 * Checks the mission texts that three setters, one for each mode, put into a Constants object. A
 * Mode entry couples a setter with its number of levels, and describe() runs that setter on a new
 * object and returns the resulting text, so the same loops can serve all three tables. Some tests
 * compare chosen texts in full, while others sweep every level for length, spacing, colour tags
 * and letter case. The rest cover levels out of range, repeated calls on one object and the effect
 * of the culture on upper-casing. The fixture sets the culture before each test, and it has to be
 * in place before a setter runs.
 */
#include "state/Constants.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/core/TextCase.h"

namespace {

using Setter = void (game::Constants::*)(int);

// Holds the setter as a pointer to member so that a loop can call it on whichever object it has.
// Valid levels run from 0 to count - 1, which makes count itself the first level out of range.
struct Mode {
    const char* name;
    Setter set;
    int count;
};

// The counts are written by hand and set how far the sweeping tests go. A level added to a table
// needs its count raised here, and with it a new entry in the length list.
const Mode kSnow{"snow", &game::Constants::set_Snow_level_Description, 30};
const Mode kCity{"city", &game::Constants::set_City_level_Description, 40};
const Mode kCityNew{"cityNew", &game::Constants::set_CityNEW_level_Description, 40};
const Mode kModes[] = {kSnow, kCity, kCityNew};

// Uses a new object for each call. A setter ignores a level out of range, so on a reused object
// the text of an earlier level would come back instead of an empty string.
std::string describe(const Mode& mode, int level) {
    game::Constants constants;
    (constants.*mode.set)(level);
    return constants.getModeDescription();
}

// Looks at the bytes a to z only, so accented letters do not count and an empty string gives
// false. A colour tag is enough for true, because the word color in it is in small letters.
bool hasAsciiLower(const std::string& s) {
    for (char c : s) {
        if (c >= 'a' && c <= 'z') return true;
    }
    return false;
}

// Pins the culture so that upper-casing does not depend on the machine.
class ConstantsTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::setCultureOverride("en-US"); }
    // Also runs after a failed assertion, so the tr-TR override set inside one test does not reach
    // the next.
    void TearDown() override { eng::setCultureOverride(""); }
};

TEST_F(ConstantsTest, FreshObjectHasNoDescription) {
    const game::Constants constants;
    // The optional tells "never set" apart from a stored text, a difference the getter hides by
    // returning an empty string.
    EXPECT_FALSE(constants.Description_txt.has_value());
    EXPECT_EQ(constants.getModeDescription(), "");
}

// The exact stored text of chosen levels: every text that ends in a space,
// every one with a double space, colour-tagged ones and plain ones.
TEST_F(ConstantsTest, StoresExactTexts) {
    struct Case {
        const Mode& mode;
        int level;
        std::string expected;
    };
    // The comparison is byte for byte, including spelling, missing spaces after full stops and
    // spaces inside the tags. A changed wording must be changed here too, and in the length list
    // if its size differs. Neighbouring literals are joined without a separator, so the space at
    // the end of a piece belongs to the text.
    const Case cases[] = {
        // Trailing spaces.
        {kSnow, 24, "ENEMIES ARE APPROACHING TOWARDS TANK.KILL THEM BEFORE THEY REACH THE TANK "},
        {kCity, 24,
         "THE ARMED MEN ARE GUARDING THE TRUCK. SHOOT THE GRENADES TO KILL THEM WITH ONE BULLET OTHERWISE "
         "YOU WILL "
         "BE SUSPECTED "},
        {kCityNew, 7,
         "A <color=#00ffffff>Corrupt President</color> is trying to flee from his country on his "
         "helicopter.Deliver him justice "},
        {kCityNew, 8, "Elliminate <color=#00ffffff>Two drug suppliers</color> before the deal is done "},
        {kCityNew, 9,
         "A Police officers are currently dealing with <color=#00ffffff>Three Gangsters</color>. Help the "
         "police "
         "out "},
        {kCityNew, 13, "Save the hostages from the <color=#00ffffff> Kidnappers</color> "},
        {kCityNew, 14,
         "<color=#00ffffff> Robbers</color> are running down the street to escape.Kill them all "},
        {kCityNew, 15, "Take down the <color=#00ffffff> Kidnappers</color> without hurting the public "},
        {kCityNew, 16, "A <color=#00ffffff>Sniper</color> is hired to elliminate the mayor. Take him down! "},
        {kCityNew, 24,
         "THE ARMED MEN ARE GUARDING THE TRUCK. SHOOT THE GRENADES TO KILL THEM WITH ONE BULLET OTHERWISE "
         "YOU WILL "
         "BE SUSPECTED "},
        // Double spaces.
        {kCity, 30,
         "SOME SECRET AGENTS ARE HAVING A MEETING TO KILL ALL OF THE THEM  NOTE: THEY ARE WEARING A SUIT"},
        {kCityNew, 30,
         "SOME SECRET AGENTS ARE HAVING A MEETING TO KILL ALL OF THE THEM  NOTE: THEY ARE WEARING A SUIT"},
        // Colour tags, kept with the mixed case.
        {kCityNew, 0, "Shoot the <color=#00ffffff> Gangster</color> standing near the building"},
        {kCityNew, 10,
         "<color=#00ffffff>Criminals </color> driving a <color=#00ffffff> Red Jeep</color>. Make sure this "
         "is his "
         "last ride"},
        {kCityNew, 19,
         "The criminial driving a red car.Hit the <color=#00ffffff>Barrel</color> to teach him a lesson"},
        // Plain texts, at the ends of the tables and in between.
        {kSnow, 0, "FIND THE ENEMIES NEAR THE TANK AND VEHICLE"},
        {kSnow, 18, "DANGEROUS ! ENEMIES CAUGHT YOU,KILL THEM ALL."},
        {kSnow, 21, "EXPLORE THE AREA AND KILL THE ENEMIES."},
        {kSnow, 29, "FIND & DESTROY ALL THE ENEMIES FROM TOWER"},
        {kCity, 0, "The Hacker is attaching a bomb chip near building,Stop Him"},
        {kCity, 1, "ATTACKERS ARE PLANNING TO TAKE OVER THE BUILDING AND PEOPLE,KILL THEM BOTH"},
        {kCity, 10,
         "SHARP SHOOTERS ARE RULING OVER THE CITY.MAKE THEM REALIZE,IT'S NOT THEIR KINGDOM.KILL THEM ALL"},
        {kCity, 11, "MAFIA BOSS IS GOING TO A SECRET MEETING.TAKE HIM DOWN"},
        {kCity, 19,
         "THE SUSPECTED BLACK CAR HAS BEEN SPOTTED IN THE CITY. DESTROY THE CAR BY HITTING OIL BARREL"},
        {kCity, 39, "PRISONERS ARE TRYING TO ESCAPE FROM THE DESSERT PRISON, KILL ALL OF THEM"},
        {kCityNew, 20,
         "A SHARPSHOOTER IS ABOUT TO SHOOT AN UNKNOWN TARGET,KILL HIM BEFORE HE ELLIMINATE SOMEONE"},
        {kCityNew, 39, "PRISONERS ARE TRYING TO ESCAPE FROM THE DESSERT PRISON, KILL ALL OF THEM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(c.mode, c.level), c.expected) << c.mode.name << " " << c.level;
    }
}

// The length of every text, so that a lost or added character anywhere shows.
TEST_F(ConstantsTest, EveryTextHasItsLength) {
    // The position in the list is the level. size() counts bytes, which equals characters only
    // while the text is ASCII: snow level 0 has 42 under en-US but would have 45 under tr-TR,
    // where three letters take two bytes each in UTF-8.
    const std::vector<std::size_t> snow = {42, 38, 54, 49, 87, 52, 66, 42, 39, 41, 75, 38, 38, 49, 74,
                                           53, 50, 42, 45, 41, 42, 38, 38, 37, 74, 53, 50, 42, 33, 41};
    const std::vector<std::size_t> city = {58, 74, 50, 78, 82, 97, 112, 42, 54, 70, 94,  53, 87, 54,
                                           48, 48, 87, 85, 89, 91, 88,  94, 74, 69, 118, 73, 55, 89,
                                           74, 99, 94, 62, 91, 59, 94,  43, 76, 87, 94,  72};
    // From level 20 on these numbers equal those of the city list; the levels before that have
    // their own texts.
    const std::vector<std::size_t> cityNew = {71, 74, 80, 57,  108, 102, 60, 118, 79, 107, 113, 78, 93, 64,
                                              86, 78, 83, 109, 67,  93,  88, 94,  74, 69,  118, 73, 55, 89,
                                              74, 99, 94, 62,  91,  59,  94, 43,  76, 87,  94,  72};
    const std::pair<const Mode*, const std::vector<std::size_t>*> tables[] = {
        {&kSnow, &snow}, {&kCity, &city}, {&kCityNew, &cityNew}};
    for (const auto& [mode, lengths] : tables) {
        // Stops the test before the loop can index past the end of a list that is shorter than the
        // mode's count.
        ASSERT_EQ(lengths->size(), static_cast<std::size_t>(mode->count));
        for (int level = 0; level < mode->count; ++level) {
            EXPECT_EQ(describe(*mode, level).size(), (*lengths)[static_cast<std::size_t>(level)])
                << mode->name << " " << level;
        }
    }
}

// Which texts end in a space, hold a double space or carry colour tags.
TEST_F(ConstantsTest, SpacingAndTagsWhereExpected) {
    struct Expected {
        const Mode& mode;
        // The levels must be listed in ascending order, because the sweep below collects them that
        // way and vectors compare element by element.
        std::vector<int> trailingSpace;
        std::vector<int> doubleSpace;
        std::vector<int> colourTags;
    };
    std::vector<int> firstTwenty;
    for (int i = 0; i < 20; ++i) firstTwenty.push_back(i);
    const Expected expected[] = {
        {kSnow, {24}, {}, {}},
        {kCity, {24}, {30}, {}},
        {kCityNew, {7, 8, 9, 13, 14, 15, 16, 24}, {30}, firstTwenty},
    };
    for (const Expected& e : expected) {
        std::vector<int> trailing, doubled, tagged;
        for (int level = 0; level < e.mode.count; ++level) {
            const std::string text = describe(e.mode, level);
            // An assertion rather than an expectation, since front() and back() must not be called
            // on an empty string.
            ASSERT_FALSE(text.empty()) << e.mode.name << " " << level;
            EXPECT_NE(text.front(), ' ') << e.mode.name << " " << level;
            if (text.back() == ' ') trailing.push_back(level);
            if (text.find("  ") != std::string::npos) doubled.push_back(level);
            // The search is case-sensitive, so a text whose tag had been upper-cased to COLOR
            // would be missing from the list and fail the comparison.
            if (text.find("<color=#00ffffff>") != std::string::npos) tagged.push_back(level);
        }
        EXPECT_EQ(trailing, e.trailingSpace) << e.mode.name;
        EXPECT_EQ(doubled, e.doubleSpace) << e.mode.name;
        EXPECT_EQ(tagged, e.colourTags) << e.mode.name;
    }
}

// Upper case everywhere except mode 2 level 0 and mode 3 levels 0 to 19.
TEST_F(ConstantsTest, UpperCaseExactlyWhereExpected) {
    for (const Mode& mode : kModes) {
        for (int level = 0; level < mode.count; ++level) {
            // Setters are compared because Mode has no equality operator. City level 0 and cityNew
            // level 19 must contain small letters, while city level 1 and cityNew level 20 must
            // not.
            const bool asWritten =
                (mode.set == kCity.set && level == 0) || (mode.set == kCityNew.set && level < 20);
            // Comparing both ways catches a text left in small letters as well as one upper-cased
            // by mistake.
            EXPECT_EQ(hasAsciiLower(describe(mode, level)), asWritten) << mode.name << " " << level;
        }
    }
}

TEST_F(ConstantsTest, OutOfRangeLeavesNoDescriptionOnAFreshObject) {
    for (const Mode& mode : kModes) {
        // For snow these are -1, 30, 31 and the two ends of int: both neighbours of the valid
        // range, and values at which arithmetic on the level could overflow.
        for (const int level : {-1, mode.count, mode.count + 1, INT_MIN, INT_MAX}) {
            game::Constants constants;
            (constants.*mode.set)(level);
            EXPECT_FALSE(constants.Description_txt.has_value()) << mode.name << " " << level;
            EXPECT_EQ(constants.getModeDescription(), "") << mode.name << " " << level;
        }
    }
}

TEST_F(ConstantsTest, OutOfRangeKeepsThePreviousDescription) {
    for (const Mode& mode : kModes) {
        game::Constants constants;
        // Snow level 21 is stored first for all three modes, so the check also covers a failed
        // call to a different setter than the one that stored the text.
        constants.set_Snow_level_Description(21);
        (constants.*mode.set)(mode.count);
        (constants.*mode.set)(-1);
        EXPECT_EQ(constants.getModeDescription(), "EXPLORE THE AREA AND KILL THE ENEMIES.") << mode.name;
    }
}

TEST_F(ConstantsTest, LastSetterCallWins) {
    game::Constants constants;
    constants.set_Snow_level_Description(3);
    // All three setters write the same Description_txt, so the text of the snow call is gone after
    // this one.
    constants.set_CityNEW_level_Description(3);
    EXPECT_EQ(constants.getModeDescription(), "Shoot down the <color=#00ffffff> Man with cow hat</color>");
    constants.set_City_level_Description(7);
    EXPECT_EQ(constants.Description_txt,
              std::optional<std::string>("HIJACKERS ARE GOING TO FLEE, GET THEM ALL."));
}

// Upper-casing follows the culture at the time of the call; texts shown as
// written are untouched by it.
TEST_F(ConstantsTest, UpperCaseFollowsTheCulture) {
    // Set before describe() runs, because the setter does the upper-casing. In Turkish a small i
    // becomes the dotted capital U+0130 instead of a plain I.
    eng::setCultureOverride("tr-TR");
    EXPECT_EQ(describe(kSnow, 0), "F\u0130ND THE ENEM\u0130ES NEAR THE TANK AND VEH\u0130CLE");
    // Full of small i, yet unchanged, because this level is stored without upper-casing.
    EXPECT_EQ(describe(kCity, 0), "The Hacker is attaching a bomb chip near building,Stop Him");
    EXPECT_EQ(describe(kCityNew, 3), "Shoot down the <color=#00ffffff> Man with cow hat</color>");
    EXPECT_EQ(describe(kCity, 35), "K\u0130LL THE ONE WHO \u0130S HOLD\u0130NG A RED BR\u0130EFCASE");
}

}  // namespace
