#pragma once
// The player object of the scenes that complete and fail through it: parking completes the level;
// a failure (only the first of a mission) freezes the body and opens the failure panel 2 s later.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class GameController;

class PlayerController : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "PlayerController";

    eng::Ref<GameController> gameController;
    bool isParking = true;
    eng::ObjRef levelComplete;
    eng::ObjRef LevelFail;
    eng::ObjRef cashPanel;
    eng::ObjRef sounds;

    void Start() override;
    void OnTriggerEnter(const eng::Contact& c) override;

    void LevelCompleted();
    void WaitForLevelComplete();
    void LevelFailMethod();
    void WaitForLevelFail();
    void waitForCashPanel();

    static void reflect(eng::TypeBuilder<PlayerController>& b);

  private:
    void muteListener();
};

}  // namespace game
