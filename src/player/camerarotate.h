#pragma once
// The recoil camera: "dorecoil" kicks the view up by the given degrees, and it settles back.
#include "platform/core/Engine.h"

namespace game {

class camerarotate : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "camerarotate";
    float maxKick = 10;       // degrees
    float recoverySpeed = 8;  // fraction of the kick recovered per second
    float kick = 0;           // current extra pitch up

    void dorecoil(float amount);
    void LateUpdate() override;

    static void reflect(eng::TypeBuilder<camerarotate>& b) {
        b.op("dorecoil", &camerarotate::dorecoil)
            .field("kick", &camerarotate::kick)
            .field("maxKick", &camerarotate::maxKick);
    }

  private:
    float applied_ = 0;  // the part of the kick written into the local rotation
};

}  // namespace game
