#pragma once
// A toggle that plays or stops this object's particle effect.
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Selectable.h"

namespace game::effects {

class toggleParticleSystem : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "toggleParticleSystem";
    eng::Ref<eng::render::ParticleSystem> ps;
    eng::Ref<eng::ui::Toggle> toggleButton;

    void onOff();

    void OnEnable() override;

    static void reflect(eng::TypeBuilder<toggleParticleSystem>& b);
};

}  // namespace game::effects
