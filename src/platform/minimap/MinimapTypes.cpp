#include "platform/minimap/MinimapTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapView.h"
#include "platform/ui/UiTypes.h"

namespace eng::minimap {

void registerMinimapTypes() {
    // The modules its components use, first.
    eng::ui::registerUiTypes();
    eng::registerTypes<MinimapMarker, MinimapLayer, MinimapView>();
}

}  // namespace eng::minimap
