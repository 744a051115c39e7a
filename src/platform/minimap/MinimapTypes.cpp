#include "platform/minimap/MinimapTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/minimap/Minimap.h"

namespace eng::minimap {

void registerMinimapTypes() {
    eng::registerTypes<MinimapMarker, MinimapLayer>();
}

}  // namespace eng::minimap
