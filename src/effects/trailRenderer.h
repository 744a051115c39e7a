#pragma once
// Ties this object's trail to the object's enabled state: it draws while enabled and is wiped
// when disabled, so a reused projectile does not drag a streak from where it was last seen.
#include "platform/core/Engine.h"

namespace game::effects {

class trailRenderer : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "trailRenderer";

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game::effects
