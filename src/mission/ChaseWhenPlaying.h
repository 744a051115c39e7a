#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class GameController;

// Holds a chaser until play starts (the player's camera is on and the mission has no outcome yet),
// and stops it for good when it dies.
class ChaseWhenPlaying : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "ChaseWhenPlaying";
    void Awake() override;
    void Update() override;
    bool chasing() const { return chasing_; }
    static void reflect(eng::TypeBuilder<ChaseWhenPlaying>& b) {
        b.field("chasing", eng::ValueKind::Bool,
                [](const ChaseWhenPlaying& c) { return eng::Value(c.chasing()); });
    }

  private:
    void hold(bool chase);
    bool chasing_ = true;
    eng::Ref<GameController> controller_;  // found on first use
};

}  // namespace game
