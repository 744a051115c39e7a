#pragma once
// The player's controls in the game's scenes.
namespace eng {
class Engine;
}

namespace game::content {

// The aim of a gameplay scene: the look rig on the mission's "Player", its camera "playercam" and
// the "WeaponHolder" under it, with the aim-screen controls bound to `touchSensitivity` (the
// mission controller's value). Call from the gameplay builder, in its batch, once the player is
// built; does nothing when the scene has no such player.
void addPlayerRigs(eng::Engine& e, float* touchSensitivity);

// "AimRange": a bare vantage point to try the aim on, with posts every 30 degrees of yaw, the ten
// touch areas and the player rig. Mode and level come from the save, as in a mission.
inline constexpr const char* kAimRangeSceneName = "AimRange";
void buildAimRange(eng::Engine& e);

}  // namespace game::content
