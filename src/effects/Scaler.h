#pragma once
// A marker left on scaled effect objects; it does nothing by itself.
#include "platform/core/Engine.h"

namespace game::effects {

class Scaler : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "Scaler";
};

}  // namespace game::effects
