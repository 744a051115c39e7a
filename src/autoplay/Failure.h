#pragma once
// Why a mission failed, as its reporter told the mission controller (the timer, the player's
// health, a civilian's or a bomb's death, an enemy at its goal), and for an enemy that got away,
// which one: the one last seen nearest a goal. The watch looks at the scene every frame before the
// failure, since the failure removes the enemies.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "state/FailReason.h"

namespace eng {
class Engine;
}
namespace game {
class EnemyHealth;
}

namespace game::autoplay {

class FailureWatch {
  public:
    // Call after every frame while the mission plays, with the scene's targets.
    void observe(eng::Engine& e, const std::vector<EnemyHealth*>& targets);
    // Why the scene's mission failed.
    std::string why(eng::Engine& e) const;
    std::string describe(FailReason reason) const;

  private:
    int frames_ = 0;
    std::vector<eng::physics::Bounds> goals_;
    std::vector<std::pair<std::string, eng::Vec3>> enemies_;  // the living, where last seen
};

}  // namespace game::autoplay
