#pragma once
// A marker on the enemies whose shots draw a line; it has no behaviour of its own.
#include "platform/core/Engine.h"

namespace game {

class linerendererEnemy : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "linerendererEnemy";
};

}  // namespace game
