#pragma once
// Turns the object while one finger is down, by the distance of the finger's previous position from
// the screen's lower-left corner × the sensitivities (so also while the finger rests).
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {

class TouchRotate : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "TouchRotate";
    float sensitivityX = 0, sensitivityY = 0, sensitivityZ = 0;
    eng::input::Touch touchZero;

    void Update() override;

    static void reflect(eng::TypeBuilder<TouchRotate>& b) {
        b.field("sensitivityX", &TouchRotate::sensitivityX)
            .field("sensitivityY", &TouchRotate::sensitivityY)
            .field("sensitivityZ", &TouchRotate::sensitivityZ);
    }
};

}  // namespace game
