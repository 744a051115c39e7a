#pragma once
// The weapon panel's turntable as the player sees it: each weapon model gets a rifle built from
// primitives (longer barrels and bigger scopes for the better ratings), and the panel's camera
// films into the texture the panel's view shows.
#include <string_view>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game::content {

inline constexpr std::string_view kWeaponViewTexture = "weapon_camera";

// Gives weapon `index`'s (empty) model object its rifle, lying across the camera's view.
void buildShowroomRifle(eng::GameObject& model, int index);
// Makes the camera on `cameraObject` draw into the panel view's texture (width x height pixels).
void filmShowroom(eng::GameObject& cameraObject, int width, int height);
// The main menu's backdrop: a picture of the outpost behind every panel, on a canvas of its own
// under the menu's canvases (it takes no taps).
void addMenuBackdrop(eng::Engine& e);

}  // namespace game::content
