#pragma once
// Shows one particle effect of a list at a time: previous and next buttons cycle through the list
// (wrapping at both ends), a toggle switches the selected effect on and off, and a text names it.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game::effects {

class toggleControlSingle : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "toggleControlSingle";
    std::vector<eng::ObjRef> effects;                       // each carries a particle system
    std::vector<eng::Ref<eng::render::ParticleSystem>> ps;  // filled from `effects` when first active
    eng::Ref<eng::ui::Toggle> toggleButton;
    eng::Ref<eng::ui::Text> toggleText;
    eng::Ref<eng::ui::Button> prevButton, nextButton;
    int32_t count = 0;  // the selected effect

    void onOff();
    void next();
    void prev();

    void Start() override;

    static void reflect(eng::TypeBuilder<toggleControlSingle>& b);

  private:
    void select(int32_t step);
    void show(bool on);
    void label();
};

// How the list names an entry: the object's name and its kind.
std::string effectLabel(const eng::GameObject& go);

}  // namespace game::effects
