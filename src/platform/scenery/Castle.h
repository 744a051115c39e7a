#pragma once
// A castle: a square of curtain walls with a walk along their top behind crenellations, a round
// tower at each corner and a gatehouse in the front (-z) wall. People stand on the wall walk at
// `castleWalkHeight` and show above the merlons from the chest up.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"

namespace eng::scenery {

struct CastleLook {
    std::string name = "Castle";
    float width = 40, depth = 30;
    float wallHeight = 9;
    render::Color stone{0.58f, 0.55f, 0.5f};
    render::Color roof{0.35f, 0.22f, 0.18f};
};

float castleWalkHeight(const CastleLook& look);
GameObject& buildCastle(Engine& e, const CastleLook& look, Transform* parent = nullptr);

}  // namespace eng::scenery
