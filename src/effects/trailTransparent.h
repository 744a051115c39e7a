#pragma once
// A marker on trail objects; it only notes in the log that it was enabled.
#include "platform/core/Engine.h"

namespace game::effects {

class trailTransparent : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "trailTransparent";

    void OnEnable() override;
};

}  // namespace game::effects
