#pragma once
// The component types of the scenery module, for the type registry. A component added to this module is
// added to this list; the game registers every module's list at start-up, and a test program the
// list of the module it tests.
namespace eng::scenery {

void registerSceneryTypes();

}  // namespace eng::scenery
