#pragma once
// Turns the main camera about the vertical axis by the horizontal pointer movement × `speed`.
#include "platform/core/Engine.h"

namespace game {

class dragcamera : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "dragcamera";
    float speed = 3.5f;

    void Update() override;

    static void reflect(eng::TypeBuilder<dragcamera>& b) { b.field("speed", &dragcamera::speed); }
};

}  // namespace game
