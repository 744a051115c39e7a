/*
 * Registers the navigation module's component, NavMeshAgent, with the type registry.
 */
#include "platform/nav/NavTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"

namespace eng::nav {

void registerNavTypes() {
    eng::registerTypes<NavMeshAgent>();
}

}  // namespace eng::nav
