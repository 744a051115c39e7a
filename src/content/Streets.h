#pragma once
// The city modes' streets on the ground: an avenue under the traffic, side streets on a grid
// where the level's buildings leave room, junctions with zebra crossings, raised pavements with
// kerbs, and street lamps (their lights off by day; `SkyLighting` switches them). Drawn in a few
// merged meshes per block of the city, so that each block takes the lamps near it.
namespace eng {
class GameObject;
}

namespace game::mission_scene {
struct Scene;
}

namespace game::content {

struct PropSpec;

// Whether the streets draw this prop of a level in this mode (its roads and their lamps), so that
// the level's scenery leaves it out.
bool drawnByStreets(const PropSpec& p, int mode);

// Under `environment`: "Streets" (the surfaces) and "StreetLamps" (posts, glowing "LampHeads"
// and a light per lamp).
void buildStreets(mission_scene::Scene& s, eng::GameObject& environment);

}  // namespace game::content
