#pragma once
// A coin on a trigger: the player's collider ("Player" tag) entering it adds 500 to the mission's
// reward and switches the coin off. Anything else passes through.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class GameController;

class CoinsCollection : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "CoinsCollection";
    static constexpr int kCoins = 500;

    void Start() override;
    void OnTriggerEnter(const eng::Contact& c) override;

    static void reflect(eng::TypeBuilder<CoinsCollection>&) {}

  private:
    eng::Ref<GameController> controller_;
};

}  // namespace game
