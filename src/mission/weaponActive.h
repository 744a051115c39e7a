#pragma once
// Lets the player turn the weapon by dragging while its object is enabled: adds a TouchRotation
// when enabled and removes it when disabled.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class weaponActive : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "weaponActive";

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(eng::TypeBuilder<weaponActive>&) {}
};

}  // namespace game
