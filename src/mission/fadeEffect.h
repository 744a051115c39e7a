#pragma once
// A one-off fade object: destroyed 2 s after it is enabled.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class fadeEffect : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "fadeEffect";
    static constexpr float kSeconds = 2.f;

    void OnEnable() override;

    static void reflect(eng::TypeBuilder<fadeEffect>&) {}
};

}  // namespace game
