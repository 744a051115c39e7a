#pragma once
// Plays its object's particle system (and its children's) each time the object is enabled, so an
// effect object switched on again plays from the start.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class playEffect : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "playEffect";

    void OnEnable() override;

    static void reflect(eng::TypeBuilder<playEffect>&) {}
};

}  // namespace game
