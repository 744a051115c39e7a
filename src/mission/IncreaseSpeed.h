#pragma once
// A trigger that shows or hides the boost button (`NosButton` active = `increaseSpeed`) when the
// player's collider ("Player" tag) enters it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class IncreaseSpeed : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "IncreaseSpeed";
    bool increaseSpeed = false;
    eng::ObjRef NosButton;

    void OnTriggerEnter(const eng::Contact& c) override;

    static void reflect(eng::TypeBuilder<IncreaseSpeed>& b) {
        b.field("increaseSpeed", &IncreaseSpeed::increaseSpeed).ref("NosButton", &IncreaseSpeed::NosButton);
    }
};

}  // namespace game
