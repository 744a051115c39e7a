#pragma once
// On a panel that must hide the pause and info buttons while it is open.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class disablePause : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "disablePause";
    eng::ObjRef pause_btn;
    eng::ObjRef info_btn;

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(eng::TypeBuilder<disablePause>& b) {
        b.ref("pause_btn", &disablePause::pause_btn).ref("info_btn", &disablePause::info_btn);
    }

  private:
    void show(bool on);
};

}  // namespace game
