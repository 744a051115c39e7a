#include "autoplay/Failure.h"

#include <cmath>
#include <limits>

#include "autoplay/Targets.h"
#include "enemies/Health.h"
#include "mission/EnemyHealth.h"
#include "mission/Timer.h"
#include "platform/core/Engine.h"

namespace game::autoplay {

void FailureWatch::observe(eng::Engine& e, const std::vector<EnemyHealth*>& targets) {
    // The timer and the goals are looked for now and then: looking walks the scene.
    if (frames_++ % 30 == 0) {
        if (!timer_) timer_ = e.findObjectOfType<Timer>();
        if (auto g = goals(e); !g.empty()) goals_ = std::move(g);
    }
    if (auto* t = timer_.get(); t && t->remaining() > 0) timed_ = true;
    enemies_.clear();
    for (auto* h : targets)
        if (!h->isDead() && h->countsAsKill())
            enemies_.emplace_back(h->gameObject().name, h->transform().position());
}

std::string FailureWatch::why(eng::Engine& e) const {
    if (auto* t = e.findObjectOfType<Timer>(); timed_ && t && t->remaining() <= 0)
        return "the time ran out (mission timer)";
    if (eng::GameObject* p = e.findWithTag("Player"))
        if (auto* h = p->GetComponent<Health>(); h && h->isGameOver())
            return "the enemies' fire killed the player (player health)";
    for (auto* h : e.findObjectsOfType<EnemyHealth>())
        if (h->isDead() && kindOf(*h) != TargetKind::Enemy)
            return kindOf(*h) == TargetKind::Bomb ? "a bomb was shot (the bomb's death)"
                                                  : "a civilian was shot (the civilian's death)";
    std::string who = "an enemy";
    float best = std::numeric_limits<float>::max();
    for (const auto& [name, at] : enemies_)
        for (const auto& g : goals_) {
            const eng::Vec3 c = g.center();
            const float d = std::hypot(c.x - at.x, c.z - at.z);
            if (d < best) {
                best = d;
                who = name;
            }
        }
    return who + " reached its goal (a trigger tagged \"gameover\")";
}

}  // namespace game::autoplay
