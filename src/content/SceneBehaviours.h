#pragma once
// The small scene behaviours of a gameplay scene: the fly-over of the level cutscene, the event at
// the cutscene's start, the muzzle flashes, coins, the shared scenery that levels hide or show,
// the soldier cutscene's fade and smoke, and the chime of the completion stars.
namespace game::mission_scene {

struct Scene;

// Call from the gameplay builder once the cameras, the environment and the interface are built.
void addSceneBehaviours(Scene& s);

}  // namespace game::mission_scene
