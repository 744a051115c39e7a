/*
 * Keeps a running picture of the goals and the living enemies, then puts the controller's fail
 * reason into words. observe() must have run before the failure for describe() to name the enemy
 * that got away.
 */
#include "autoplay/Failure.h"

#include <cmath>
#include <limits>

#include "autoplay/Targets.h"
#include "mission/EnemyHealth.h"
#include "mission/GameController.h"
#include "platform/core/Engine.h"

namespace game::autoplay {

// The goals are refreshed on the first call and every thirtieth after it, and an empty search
// keeps the earlier ones. The enemies are replaced on each call, so their positions are those of
// the latest one.
void FailureWatch::observe(eng::Engine& e, const std::vector<EnemyHealth*>& targets) {
    // The goals are looked for now and then: looking walks the scene.
    if (frames_++ % 30 == 0)
        if (auto g = goals(e); !g.empty()) goals_ = std::move(g);
    enemies_.clear();
    for (auto* h : targets)
        if (!h->isDead() && h->countsAsKill())
            enemies_.emplace_back(h->gameObject().name, h->transform().position());
}

std::string FailureWatch::why(eng::Engine& e) const {
    auto* gc = e.findObjectOfType<GameController>();
    // Without a controller the reason is Unknown, which gives the general message.
    return describe(gc ? gc->failReason() : FailReason::Unknown);
}

std::string FailureWatch::describe(FailReason reason) const {
    // The enemy that got away: the one last seen nearest a goal.
    auto who = [this] {
        // Stays in use when no goal or no living enemy was recorded.
        std::string name = "an enemy";
        float best = std::numeric_limits<float>::max();
        for (const auto& [n, at] : enemies_)
            for (const auto& g : goals_) {
                const eng::Vec3 c = g.center();
                // Measured on the ground plane, so height does not count; on a tie the first one
                // found stays.
                if (const float d = std::hypot(c.x - at.x, c.z - at.z); d < best) {
                    best = d;
                    name = n;
                }
            }
        return name;
    };
    switch (reason) {
        case FailReason::TimeRanOut:
            return "the time ran out (mission timer)";
        case FailReason::ShotDown:
            return "the enemies' fire killed the player (player health)";
        case FailReason::CivilianHit:
            return "a civilian was shot (the civilian's death)";
        case FailReason::BombHit:
            return "a bomb was shot (the bomb's death)";
        case FailReason::TargetEscaped:
            return who() + " escaped (its escape point)";
        case FailReason::EnemyReachedTower:
            return who() + " reached the tower (the chase goal)";
        case FailReason::Unknown:
            break;
    }
    return "failed without a reason given";
}

}  // namespace game::autoplay
