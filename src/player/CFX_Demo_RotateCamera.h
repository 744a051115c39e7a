#pragma once
// A demo camera that circles its target at 30 degrees per second (speed 30), one unit away.
#include "platform/core/Engine.h"

namespace game {

class CFX_Demo_RotateCamera : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "CFX_Demo_RotateCamera";
    static eng::Ref<CFX_Demo_RotateCamera> instance;
    static bool isDrag;  // nothing sets it: the camera always turns

    float speed = 30;
    float height = 5;
    // Scene settings of the follow step.
    eng::ObjRef target;
    float rotationDamping = 0;
    float heightDamping = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    static void reflect(eng::TypeBuilder<CFX_Demo_RotateCamera>& b) {
        b.field("speed", &CFX_Demo_RotateCamera::speed)
            .field("height", &CFX_Demo_RotateCamera::height)
            .ref("target", &CFX_Demo_RotateCamera::target);
    }

  private:
    eng::Vec3 point{};
};

}  // namespace game
