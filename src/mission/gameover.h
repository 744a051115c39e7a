#pragma once
// A goal volume: the first collider tagged "gameover" to enter it (an enemy reaching its goal)
// fails the mission. Later entries do nothing.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "state/FailReason.h"

namespace game {

class gameover : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "gameover";
    bool isgameover = false;
    FailReason reason = FailReason::TargetEscaped;  // what the failure panel says

    void OnTriggerEnter(const eng::Contact& c) override;

    static void reflect(eng::TypeBuilder<gameover>& b) { b.field("isgameover", &gameover::isgameover); }
};

}  // namespace game
