#pragma once
// A road bridge over water or a gap: a deck on piers with railings, and a ramp down to the ground
// at each end. Everything is solid; people walk on the deck at `deckHeight` and the railings
// reach their waist.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"

namespace eng::scenery {

struct BridgeLook {
    std::string name = "Bridge";
    float span = 40;  // the raised deck's length, along z
    float width = 8;
    float deckHeight = 4;
    float rampLength = 14;  // each end; 0 for none
    render::Color deck{0.4f, 0.4f, 0.42f};
    render::Color piers{0.55f, 0.53f, 0.5f};
    render::Color rails{0.3f, 0.32f, 0.35f};
};

GameObject& buildBridge(Engine& e, const BridgeLook& look, Transform* parent = nullptr);

}  // namespace eng::scenery
