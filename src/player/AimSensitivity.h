#pragma once
// The game-wide aim sensitivity, `GameController.touchSensitivityValue`: the aim controls write it,
// the touch pads multiply their axes by it. The mission controller owns the value; it binds its
// static here with bindTouchSensitivity(&GameController::touchSensitivityValue). Until it does, a
// value of this module (initially 1) stands in.
namespace game::player {

float touchSensitivityValue();
void setTouchSensitivityValue(float v);
// Points reads and writes at `storage` (nullptr: back to the stand-in) and makes the touch pads
// multiply by it.
void bindTouchSensitivity(float* storage);

}  // namespace game::player
