#pragma once
// Which reporter failed a mission, told from the scene as it stands after the failure: the mission
// timer ran out, the player's health ran out, a civilian or a bomb was shot, or else an enemy
// reached its goal (a trigger tagged "gameover"): the one last seen nearest a goal. The watch
// looks at the scene every frame before the failure, since the failure removes the enemies.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace eng {
class Engine;
}
namespace game {
class EnemyHealth;
class Timer;
}  // namespace game

namespace game::autoplay {

class FailureWatch {
  public:
    // Call after every frame while the mission plays, with the scene's targets.
    void observe(eng::Engine& e, const std::vector<EnemyHealth*>& targets);
    // Why the mission failed.
    std::string why(eng::Engine& e) const;

  private:
    bool timed_ = false;  // the mission's timer was seen running
    eng::Ref<Timer> timer_;
    int frames_ = 0;
    std::vector<eng::physics::Bounds> goals_;
    std::vector<std::pair<std::string, eng::Vec3>> enemies_;  // the living, where last seen
};

}  // namespace game::autoplay
