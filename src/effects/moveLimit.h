#pragma once
// Keeps this object inside a box around its parent's origin: every frame each coordinate of its
// local position is clamped to [MinRange, MaxRange] of that axis.
#include "platform/core/Engine.h"

namespace game::effects {

class moveLimit : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "moveLimit";
    eng::Vec3 MinRange{-6, -6, -6};
    eng::Vec3 MaxRange{6, 6, 6};

    void Update() override;
};

}  // namespace game::effects
