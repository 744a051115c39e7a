#pragma once
// Time of day from a slider: the sun (this object's light) brightens toward noon at the slider's
// middle and dims toward both ends, the scene's ambient light follows at twice the strength, and
// the object turns about `rotateAxis` through a full circle over the slider's range. The arrow
// keys move the slider, wrapping at both ends.
#include "platform/core/Engine.h"
#include "platform/ui/Selectable.h"

namespace game::effects {

class sunSlider : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "sunSlider";
    eng::Ref<eng::ui::Slider> mainSlider;
    eng::Vec3 rotateAxis{1, 0.2f, 0};

    // Applies the slider's value; the scene wires it to the slider's change.
    void sun();

    void Update() override;

    static void reflect(eng::TypeBuilder<sunSlider>& b);
};

}  // namespace game::effects
