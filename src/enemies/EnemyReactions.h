#pragma once
// What the remaining enemies do after a kill: the alert switches the guns of every firing-type
// enemy on; the run sets path-walking enemies running. Enemies are found by the tag "Enemy"; the
// second child carries the body animator (its controller names the kind), the third the legs'.
#include <string_view>

namespace eng {
class Engine;
}

namespace game {

// Whether an animator controller is one of the firing kinds in that mode.
bool isFiringKind(std::string_view controller, int mode);
void alertEnemies(eng::Engine& e, int mode);
void runEnemies(eng::Engine& e, int level);

}  // namespace game
