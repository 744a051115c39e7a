#include "platform/scenery/SceneryTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenery/Spinner.h"

namespace eng::scenery {

void registerSceneryTypes() {
    // The modules its models are made of, first.
    eng::physics::registerPhysicsTypes();
    eng::render::registerRenderTypes();
    eng::registerTypes<Spinner>();
}

}  // namespace eng::scenery
