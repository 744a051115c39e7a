#include "platform/ballistics/SniperSoldier.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace eng::ballistics {

void SniperSoldier::PlayCrouchReload() {
    ++played_;
    anim::Animator* a = animator.get();
    if (!a) a = gameObject().GetComponentInChildren<anim::Animator>(true);
    if (a) a->Play(crouchReloadState);
}

}  // namespace eng::ballistics
