#pragma once
// The weapon showroom's camera: circles its target by itself and pauses while the drag-to-spin
// control is dragging.
#include "platform/core/Engine.h"

namespace game {

class MyCamera : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "MyCamera";
    static eng::Ref<MyCamera> instance;  // the last created one
    static bool isDrag;

    float speed = 1;
    float distance = 10;
    float height = 5;
    // Scene settings of the follow step.
    eng::ObjRef target;
    float rotationDamping = 0;
    float heightDamping = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    static void reflect(eng::TypeBuilder<MyCamera>& b) {
        b.field("speed", &MyCamera::speed)
            .field("distance", &MyCamera::distance)
            .field("height", &MyCamera::height)
            .ref("target", &MyCamera::target);
    }

  private:
    eng::Vec3 point{};  // the orbit centre, taken when enabled
};

}  // namespace game
