#pragma once
// Each time its object is enabled: `effect` on, and off again 0.8 s later.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class effecttransition : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "effecttransition";
    static constexpr float kSeconds = 0.8f;
    eng::ObjRef effect;

    void OnEnable() override;
    void disableObj();

    static void reflect(eng::TypeBuilder<effecttransition>& b) {
        b.ref("effect", &effecttransition::effect).op("disableObj", &effecttransition::disableObj);
    }
};

}  // namespace game
