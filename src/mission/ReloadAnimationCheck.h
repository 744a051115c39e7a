#pragma once
// Bound to the reload animation's event; it only marks the moment in the debug log.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class ReloadAnimationCheck : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "ReloadAnimationCheck";

    void reloadAnimation();

    static void reflect(eng::TypeBuilder<ReloadAnimationCheck>& b) {
        b.op("reloadAnimation", &ReloadAnimationCheck::reloadAnimation);
    }
};

}  // namespace game
