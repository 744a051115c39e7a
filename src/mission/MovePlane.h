#pragma once
// A marker on the cutscene aircraft; its motion comes from the scene's animation, not from here.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class MovePlane : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "MovePlane";
    static void reflect(eng::TypeBuilder<MovePlane>&) {}
};

}  // namespace game
