#pragma once
// Destroys its own object a while after being enabled. Effect templates carry it switched off; the
// code that clones them sets the delay and enables it, so each clone cleans itself up.
#include <string_view>

#include "platform/core/Engine.h"

namespace game::effects {

class selfDestroy : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "selfDestroy";
    float delayInSecond = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(eng::TypeBuilder<selfDestroy>& b);

  private:
    eng::RoutineId timer_ = 0;
};

}  // namespace game::effects
