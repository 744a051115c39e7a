/*
 * Checks the yaw limit lookup for three modes and forty levels against a table of expected pairs.
 * One test walks the table row by row and compares each pair exactly, or expects an empty result
 * where a mode has no row. The other probes modes and levels just outside the tables. The lookup
 * is called directly, without an engine or stored settings.
 */
#include "player/AimLimits.h"

#include <gtest/gtest.h>

#include <cmath>

using game::player::yawLimits;
using game::player::YawLimits;

namespace {

// NAN is unequal to everything, itself included, so the test has to detect it with std::isnan and
// not with ==.
constexpr float kNone = NAN;

// Level index, then minimum and maximum yaw of modes 1, 2 and 3; NAN where a mode has no row.
const float kRows[][7] = {
    {0, -35, 35, -35, 25, -35, 25},       {1, -10, 70, -15, 50, -35, 30},
    {2, -30, 70, -40, 40, -20, 40},       {3, -30, 50, -40, 20, -35, 23},
    {4, -30, 20, -32, 30, -32, 30},       {5, -30, 50, -35, 20, -35, 20},
    {6, -50, 50, -30, 20, -30, 20},       {7, -30, 50, -35, 25, -35, 25},
    {8, -30, 50, -25, 35, -25, 25},       {9, -70, 80, -30, 25, -30, 25},
    {10, -30, 50, -40, 40, -30, 40},      {11, 0, 80, -19, 27, -19, 27},
    {12, -35, 60, -30, 20, -30, 20},      {13, -45, 70, -30, 20, -10, 80},
    {14, -20, 120, -60, 10, -80, 10},     {15, -70, 50, -30, 25, -20, 20},
    {16, -50, 30, -30, 25, -30, 25},      {17, -70, 70, -30, 25, -30, 25},
    {18, -60, 120, -30, 25, -30, 25},     {19, -50, 80, -40, 30, -20, 10},
    {20, -120, 70, -20, 25, -20, 25},     {21, -50, 80, -60, 10, -50, 20},
    {22, -35, 35, -25, 25, -25, 25},      {23, -250, 60, -75, 25, -75, 25},
    {24, -40, 65, -25, 25, -25, 25},      {25, -70, 50, -75, 25, -75, 25},
    {26, -50, 30, -25, 25, -15, 75},      {27, -70, 70, -25, 25, -25, 25},
    {28, -50, 100, -25, 25, -25, 19},     {29, -70, 70, -30, 30, -30, 30},
    {30, kNone, kNone, -40, 25, -40, 25}, {31, kNone, kNone, -30, 25, -30, 25},
    {32, kNone, kNone, -30, 25, -30, 25}, {33, kNone, kNone, -53, 45, -53, 45},
    {34, kNone, kNone, -30, 32, -30, 32}, {35, kNone, kNone, -30, 25, -40, 25},
    {36, kNone, kNone, -30, 20, -30, 20}, {37, kNone, kNone, -30, 20, -30, 20},
    {38, kNone, kNone, -30, 20, -30, 20}, {39, kNone, kNone, -25, 20, -25, 20},
};

// The pair of mode m sits in columns 2m - 1 and 2m: for mode 2 these are 3 and 4, which in row 0
// gives -35 and 25.
TEST(AimLimitsTest, EveryRowOfEveryMode) {
    int index = 0;
    for (const auto& r : kRows) {
        ASSERT_EQ(r[0], index) << "rows in order";
        for (int mode = 1; mode <= 3; ++mode) {
            float lo = r[2 * mode - 1], hi = r[2 * mode];
            auto got = yawLimits(mode, index);
            if (std::isnan(lo)) {
                EXPECT_FALSE(got.has_value()) << "mode " << mode << " level " << index;
            } else {
                // Must be an ASSERT, as the next line dereferences the optional.
                ASSERT_TRUE(got.has_value()) << "mode " << mode << " level " << index;
                EXPECT_EQ(*got, (YawLimits{lo, hi})) << "mode " << mode << " level " << index;
            }
        }
        ++index;
    }
    // Without this count a shortened table would pass unnoticed.
    EXPECT_EQ(index, 40);
}

TEST(AimLimitsTest, NoRowOutsideTheTablesOrForOtherModes) {
    for (int mode : {1, 2, 3}) {
        EXPECT_FALSE(yawLimits(mode, -1));
        EXPECT_FALSE(yawLimits(mode, 40));
    }
    // Mode 1 ends at level 29, ten levels before the other two.
    EXPECT_FALSE(yawLimits(1, 30));
    EXPECT_TRUE(yawLimits(3, 39)) << "mode 3 holds rows past its 20 levels";
    for (int mode : {0, 4, -1}) EXPECT_FALSE(yawLimits(mode, 0));
}

}  // namespace
