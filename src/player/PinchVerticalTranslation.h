#pragma once
// Raises the object while three fingers are down: by the closing of the first and third finger ×
// `sensitivity`, but never by less than 1.2 or more than 8 units in a frame.
#include "player/PinchMove2.h"

namespace game {

class PinchVerticalTranslation : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "PinchVerticalTranslation";
    float sensitivity = 0.5f;
    eng::input::Touch touchZero, touchOne, touchTwo;

    void Update() override;

    static void reflect(eng::TypeBuilder<PinchVerticalTranslation>& b) {
        b.field("sensitivity", &PinchVerticalTranslation::sensitivity);
    }
};

}  // namespace game
