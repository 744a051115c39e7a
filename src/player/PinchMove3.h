#pragma once
// As PinchMove2, for a three-finger pinch measured between the first and the third finger.
#include "player/PinchMove2.h"

namespace game {

class PinchMove3 : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "PinchMove3";
    float sensitivityX = 0, sensitivityY = 0, sensitivityZ = 0;
    eng::input::Touch touchZero, touchOne;

    void Update() override;

    static void reflect(eng::TypeBuilder<PinchMove3>& b) {
        b.field("sensitivityX", &PinchMove3::sensitivityX)
            .field("sensitivityY", &PinchMove3::sensitivityY)
            .field("sensitivityZ", &PinchMove3::sensitivityZ);
    }
};

}  // namespace game
