#pragma once
// Turns a level's scenery data into models from the scenery kit: each prop kind is a builder of
// eng::scenery (or of the render kit, for trees), placed and turned as the data says, with a
// surface kind for the impacts and, when it has a route, a VehicleRoute.
//
// Kinds: tree, rock, building (size.y is the roof's height), watchtower (size.y the platform's),
// container, wall, sandbags, fence, roadBarrier, tent, crates, fuelTank, gantryCrane, towerCrane,
// hangar, controlTower, lampPost, radar, scaffold, castle, bridge (size.y the deck's height), water,
// road, parking, patch, tank, truck, coveredTruck, jeep, car, bus, bike, boat, helicopter, drone,
// glider, paraglider, missile, jet, zipline (a cable between its two points) and chip (a bomb chip
// stuck to a wall, blinking).
#include "content/LevelData.h"
#include "platform/core/GameObject.h"

namespace eng {
class Engine;
}

namespace game::content {

// The prop under `level`; null for a kind it does not know (reported).
eng::GameObject* buildScenery(eng::Engine& e, eng::GameObject& level, const PropSpec& p, int mode);
// The level's terrain patches under `level`.
void buildTerrain(eng::Engine& e, eng::GameObject& level, const LevelSpec& params, int mode);
// The prop's route, once its riders are on it: the driver is the prop itself or one of its riders,
// found by name. A prop with a driver but no points only stops or falls when the driver dies.
void addRoute(eng::GameObject& prop, const RouteSpec& route, bool flying);
// Whether a kind flies (its route climbs and it falls when its pilot dies).
bool isAircraft(const std::string& type);

}  // namespace game::content
