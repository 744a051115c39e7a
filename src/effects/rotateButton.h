#pragma once
// A button that turns an object by a fixed step of local Euler angles per press (a showroom model).
#include "platform/core/Engine.h"

namespace game::effects {

class rotateButton : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "rotateButton";
    eng::ObjRef objectTransform;  // the object turned
    eng::Vec3 rotation{};         // degrees per press

    void onButton();

    static void reflect(eng::TypeBuilder<rotateButton>& b);
};

}  // namespace game::effects
