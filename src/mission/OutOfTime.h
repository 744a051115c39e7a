#pragma once
// A circular time-out gauge filled by a scene animation: when it is nearly full the mission's
// controls close and the level-failed panel opens.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ui {
class Image;
}

namespace game {

class GameController;

class OutOfTime : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "OutOfTime";

    eng::Ref<eng::ui::Image> circlebar;
    eng::ObjRef levelFailPanel;
    eng::Ref<GameController> gameController;

    void OnEnable() override;
    void Update() override;

    static void reflect(eng::TypeBuilder<OutOfTime>& b) {
        b.ref("levelFailPanel", &OutOfTime::levelFailPanel);
    }
};

}  // namespace game
