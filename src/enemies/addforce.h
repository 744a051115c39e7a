#pragma once
// Pushes what the last bullet hit, at the hit point along the bullet's direction, when enabled
// (placed on the parts a bullet knocks over: crates, bodies).
#include "platform/core/Engine.h"

namespace game {

class addforce : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "addforce";
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
