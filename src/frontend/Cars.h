#pragma once
// One weapon of the weapon panel, filled in the scene; the level panel reuses the record for its
// level groups (only the model or group transform there).
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"

namespace game {

struct Cars {
    std::string CarName;
    eng::ObjRef Car;            // the model (or the level group) on the panel
    std::string CarProperties;  // the picture of the weapon's properties (sprite name)
    int32_t carPrice = 0;
    bool isPurchased = false;
};

}  // namespace game
