#pragma once
// A watch tower: four legs with cross braces, a platform people stand on, a waist-high railing
// of boards round it, a roof on corner posts and a ladder. The platform, the boards, the legs and
// the roof are solid; the gap between the boards and the roof is open, so the upper body of a
// guard on the platform shows from every side.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"

namespace eng::scenery {

struct WatchTowerLook {
    std::string name = "WatchTower";
    float height = 8;  // of the platform's walkable surface
    float width = 4;   // of the platform, square
    float railing = 1.0f;
    bool roof = true;
    render::Color wood{0.42f, 0.3f, 0.2f};
    render::Color boards{0.5f, 0.38f, 0.26f};
    render::Color roofColor{0.3f, 0.26f, 0.22f};
};

// Children "Frame", "Boards", "Roof"; box colliders on the root and turned children.
GameObject& buildWatchTower(Engine& e, const WatchTowerLook& look, Transform* parent = nullptr);

}  // namespace eng::scenery
