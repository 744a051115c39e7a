#pragma once
// A short fade: its object hides itself 0.2 s after each time it is switched on.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class hidefadeeffect : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "hidefadeeffect";
    static constexpr float kSeconds = 0.2f;

    void OnEnable() override;
    void OnDisable() override;
    void deactive();

    static void reflect(eng::TypeBuilder<hidefadeeffect>& b) { b.op("deactive", &hidefadeeffect::deactive); }
};

}  // namespace game
