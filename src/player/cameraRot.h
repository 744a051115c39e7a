#pragma once
// Circles `target` about the vertical axis at 20 degrees per second.
#include "platform/core/Engine.h"

namespace game {

class cameraRot : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "cameraRot";
    eng::ObjRef target;

    void Update() override;

    static void reflect(eng::TypeBuilder<cameraRot>& b) { b.ref("target", &cameraRot::target); }
};

}  // namespace game
