#pragma once
// The small visual behaviours the scenes carry: the start-up scene's frame-rate cap, and in the
// gameplay scenes a flickering lamp at the vantage point, scrolling water in the city modes and the
// star sequence on the level-complete panel. Each scene builder calls its function once, after
// building the objects these attach to.
namespace eng {
class Engine;
}

namespace game::mission_scene {
struct Scene;
}

namespace game::content {

void addStartupVisuals(eng::Engine& e);
// After the environment and the interface: it needs the level's spawn point and the outcome panel.
void addGameplayVisuals(mission_scene::Scene& s);

}  // namespace game::content
