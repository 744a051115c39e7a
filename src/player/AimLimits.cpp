/*
 * Looks up the yaw range of a level in one fixed table per mode. yawLimits picks the table and row
 * checks the index against that table's own length, so an unknown mode or level gives nullopt
 * instead of a neighbouring row.
 */
#include "player/AimLimits.h"

#include <array>

namespace game::player {

namespace {

// Eight levels to a line, from index 0.
constexpr std::array<YawLimits, 30> kSnow = {{
    {-35, 35}, {-10, 70}, {-30, 70},  {-30, 50}, {-30, 20},  {-30, 50}, {-50, 50},  {-30, 50},
    {-30, 50}, {-70, 80}, {-30, 50},  {0, 80},   {-35, 60},  {-45, 70}, {-20, 120}, {-70, 50},
    {-50, 30}, {-70, 70}, {-60, 120}, {-50, 80}, {-120, 70}, {-50, 80}, {-35, 35},  {-250, 60},
    {-40, 65}, {-70, 50}, {-50, 30},  {-70, 70}, {-50, 100}, {-70, 70},
}};

// Rows are found by position alone, so inserting one shifts every later level. Level 33 is the
// second entry of the fifth line, {-53, 45}.
constexpr std::array<YawLimits, 40> kCity = {{
    {-35, 25}, {-15, 50}, {-40, 40}, {-40, 20}, {-32, 30}, {-35, 20}, {-30, 20}, {-35, 25},
    {-25, 35}, {-30, 25}, {-40, 40}, {-19, 27}, {-30, 20}, {-30, 20}, {-60, 10}, {-30, 25},
    {-30, 25}, {-30, 25}, {-30, 25}, {-40, 30}, {-20, 25}, {-60, 10}, {-25, 25}, {-75, 25},
    {-25, 25}, {-75, 25}, {-25, 25}, {-25, 25}, {-25, 25}, {-30, 30}, {-40, 25}, {-30, 25},
    {-30, 25}, {-53, 45}, {-30, 32}, {-30, 25}, {-30, 20}, {-30, 20}, {-30, 20}, {-25, 20},
}};

constexpr std::array<YawLimits, 40> kNewCity = {{
    {-35, 25}, {-35, 30}, {-20, 40}, {-35, 23}, {-32, 30}, {-35, 20}, {-30, 20}, {-35, 25},
    {-25, 25}, {-30, 25}, {-30, 40}, {-19, 27}, {-30, 20}, {-10, 80}, {-80, 10}, {-20, 20},
    {-30, 25}, {-30, 25}, {-30, 25}, {-20, 10}, {-20, 25}, {-50, 20}, {-25, 25}, {-75, 25},
    {-25, 25}, {-75, 25}, {-15, 75}, {-25, 25}, {-25, 19}, {-30, 30}, {-40, 25}, {-30, 25},
    {-30, 25}, {-53, 45}, {-30, 32}, {-40, 25}, {-30, 20}, {-30, 20}, {-30, 20}, {-25, 20},
}};

template <size_t N>
std::optional<YawLimits> row(const std::array<YawLimits, N>& table, int level) {
    // The negative check must precede the cast to size_t, which would turn -1 into a huge index.
    // For kSnow, level 29 gives {-70, 70} and level 30 gives nullopt.
    if (level < 0 || level >= static_cast<int>(N)) return std::nullopt;
    return table[static_cast<size_t>(level)];
}

}  // namespace

std::optional<YawLimits> yawLimits(int mode, int level) {
    switch (mode) {
        case 1:
            return row(kSnow, level);
        case 2:
            return row(kCity, level);
        case 3:
            return row(kNewCity, level);
        default:
            return std::nullopt;
    }
}

}  // namespace game::player
