#pragma once
// Replays this object's particle effect when a key is pressed (or a button calls offOnButton), but
// only once the last run has died out, so presses never cut an effect short.
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace game::effects {

class magicEffectButton : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "magicEffectButton";
    std::string button;  // the name of a keyboard key
    eng::Ref<eng::render::ParticleSystem> ps;

    void offOnButton();

    void Start() override;
    void Update() override;

    static void reflect(eng::TypeBuilder<magicEffectButton>& b);
};

}  // namespace game::effects
