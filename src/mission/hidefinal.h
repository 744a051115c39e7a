#pragma once
// Hides its object when first active if the integer "CurrentLevel" (default 0) holds 39. Nothing in
// the game writes that key, so it acts only on a save that already has it.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class hidefinal : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "hidefinal";
    static constexpr int kFinalLevel = 39;

    void Start() override;

    static void reflect(eng::TypeBuilder<hidefinal>&) {}
};

}  // namespace game
