#pragma once
// A debug helper: EffectName() logs the name of the bullet-time camera's effect at index 7.
#include "platform/core/Engine.h"

namespace game {

class playerVisibility : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "playerVisibility";
    void EffectName();

    static void reflect(eng::TypeBuilder<playerVisibility>& b) {
        b.op("EffectName", &playerVisibility::EffectName);
    }
};

}  // namespace game
