#pragma once
// The pieces of the three gameplay scenes that their builder files share.
#include <vector>

#include "content/LevelData.h"
#include "content/UiBuild.h"
#include "mission/GameController.h"

namespace game::mission_scene {

struct Scene {
    eng::Engine& e;
    int mode;
    int level;                          // the level the scene is built for
    const content::LevelSpec* params;   // its data, or null
    eng::GameObject& controllerObject;  // "_GameController", its component added last
    GameController& gc;
    eng::GameObject* player = nullptr;
    eng::GameObject* playercam = nullptr;
    eng::GameObject* killCounter = nullptr;
};

// The rig the player aims from: "Player" at the level's spawn point, its scoped camera
// "playercam" and the twelve weapons under it.
struct PlayerParts {
    eng::GameObject* player;
    eng::GameObject* camera;
    std::vector<eng::ObjRef> weapons;
};
PlayerParts buildPlayer(eng::Engine& e, const content::LevelSpec* params);
// The world: ground, sky, the level roots (or their parent in mode 3), traffic and parked cars.
void buildEnvironment(Scene& s);
// The cutscene cameras, the bullet-time camera and the mode's cutscene objects.
void buildCameras(Scene& s);
// The HUD, the mission dialog and every panel, wired to the controller.
void buildInterface(Scene& s);
// What the player is told beyond the HUD's figures: why the mission failed, the win's kills and
// headshots, the headshot call-out, the aim sensitivity and its reset, the typed briefing.
void addFeedback(Scene& s);

// Binds the aim controls and the enemies' reactions to the ballistics package and the kill counter.
void bindPackages();

// A weapon model of the twelve, facing +z, with its rifle's settings.
eng::GameObject& buildWeapon(eng::Engine& e, int index, eng::Transform* parent);

}  // namespace game::mission_scene
