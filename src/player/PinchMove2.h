#pragma once
// Moves the object along its local axes while two fingers pinch: pinching in (fingers closing)
// moves it by the distance they closed × the sensitivities.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {

namespace player {
// How much closer touches a and b came this frame (their previous distance minus the current one).
float pinchClosing(const eng::input::Touch& a, const eng::input::Touch& b);
}  // namespace player

class PinchMove2 : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "PinchMove2";
    float sensitivityX = 0, sensitivityY = 0, sensitivityZ = 0;
    eng::input::Touch touchZero, touchOne;

    void Update() override;

    static void reflect(eng::TypeBuilder<PinchMove2>& b) {
        b.field("sensitivityX", &PinchMove2::sensitivityX)
            .field("sensitivityY", &PinchMove2::sensitivityY)
            .field("sensitivityZ", &PinchMove2::sensitivityZ);
    }
};

}  // namespace game
