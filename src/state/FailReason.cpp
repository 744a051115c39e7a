/*
 * Maps a failure reason to its line of text, and passes a failure on to the mission controller as
 * two messages.
 */
#include "state/FailReason.h"

#include "platform/core/Engine.h"

namespace game {

std::string_view failReasonLine(FailReason why) {
    // With no default case, a compiler that checks enum switches can flag a new reason left
    // unhandled.
    switch (why) {
        case FailReason::TimeRanOut:
            return "Time ran out";
        case FailReason::ShotDown:
            return "You were shot down";
        case FailReason::CivilianHit:
            return "A civilian was hit";
        case FailReason::BombHit:
            return "The bomb was hit";
        case FailReason::TargetEscaped:
            return "A target escaped";
        case FailReason::EnemyReachedTower:
            return "An enemy reached the tower";
        case FailReason::Unknown:
            break;
    }
    return {};
}

void reportFailure(eng::Engine& e, FailReason why, std::string_view op) {
    eng::GameObject* gc = e.find("_GameController");
    if (!gc) return;
    // The reason goes first, so it has been sent before `op` starts the failure.
    gc->SendMessage("setFailReason", static_cast<int>(why));
    gc->SendMessage(op);
}

}  // namespace game
