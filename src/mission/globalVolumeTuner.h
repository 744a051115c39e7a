#pragma once
// A master volume slider: the scene is silent (global volume 0) from when this first becomes active
// until `slider()` (the slider's change event) sets the global volume to the slider's value.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ui {
class Slider;
}

namespace game {

class globalVolumeTuner : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "globalVolumeTuner";
    eng::Ref<eng::ui::Slider> mainSlider;

    void Start() override;
    void slider();

    static void reflect(eng::TypeBuilder<globalVolumeTuner>& b) {
        b.op("slider", &globalVolumeTuner::slider);
    }
};

}  // namespace game
