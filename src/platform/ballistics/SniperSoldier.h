#pragma once
// A sniper soldier seen in a cutscene: plays its crouch-and-reload animation on request.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::anim {
class Animator;
}

namespace eng::ballistics {

class SniperSoldier : public Component {
  public:
    static constexpr std::string_view kTypeName = "SniperSoldier";
    Ref<anim::Animator> animator;  // none: the first animator on the object or its children
    std::string crouchReloadState = "crouch_reload";

    void PlayCrouchReload();
    int timesPlayed() const { return played_; }

    static void reflect(TypeBuilder<SniperSoldier>& b) {
        b.op("PlayCrouchReload", &SniperSoldier::PlayCrouchReload).field("played", &SniperSoldier::played_);
    }

  private:
    int played_ = 0;
};

}  // namespace eng::ballistics
