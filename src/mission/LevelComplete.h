#pragma once
// A trigger that checks whether what enters it is tagged "LevelComplete"; it has no other effect.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class LevelComplete : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "LevelComplete";
    void OnTriggerEnter(const eng::Contact& c) override;
    bool lastMatched = false;
    static void reflect(eng::TypeBuilder<LevelComplete>& b) {
        b.field("lastMatched", &LevelComplete::lastMatched);
    }
};

}  // namespace game
