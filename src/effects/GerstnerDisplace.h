#pragma once
// A marker on water surfaces whose waves the water shader displaces; no behaviour of its own.
#include "platform/core/Engine.h"

namespace game::effects {

class GerstnerDisplace : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "GerstnerDisplace";
};

}  // namespace game::effects
