#pragma once
// The wind of a scene, for foliage and effects that sway with it.
#include "platform/core/Engine.h"

namespace game::effects {

class AS_Environment : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "AS_Environment";
    eng::Vec3 WindSpeed{};
};

}  // namespace game::effects
