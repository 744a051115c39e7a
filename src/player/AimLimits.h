#pragma once
// The sniper view's yaw range for each level of each mode: the leftmost and rightmost yaw in
// degrees, relative to the forward direction of the camera's parent objects.
#include <optional>

namespace game::player {

struct YawLimits {
    float minimumX;
    float maximumX;
    bool operator==(const YawLimits&) const = default;
};

// Levels with a row: mode 1 indices 0 to 29, modes 2 and 3 indices 0 to 39 (mode 3 is played with
// 0 to 19 only). nullopt for any other mode or index: the caller keeps its limits.
std::optional<YawLimits> yawLimits(int mode, int level);

}  // namespace game::player
