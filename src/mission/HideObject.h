#pragma once
// An effect object that hides itself `time` seconds after each time it is switched on, so the scene
// can show it again by switching it on.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class HideObject : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "HideObject";
    float time = 3.f;

    void OnEnable() override;
    void HideThis();

    static void reflect(eng::TypeBuilder<HideObject>& b) {
        b.field("time", &HideObject::time).op("HideThis", &HideObject::HideThis);
    }
};

}  // namespace game
