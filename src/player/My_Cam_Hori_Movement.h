#pragma once
// Drag-to-spin: a one-finger drag on the showroom's drag area spins `target` about the vertical
// axis; after release the spin coasts out. Multi-finger gestures stop it. `cameradrag` is the same
// control under another name.
#include "platform/core/Engine.h"

namespace game {

class HorizontalDragSpin : public eng::Component {
  public:
    eng::ObjRef target;  // the object to spin
    float rotationSpeed = 0;
    float lerpSpeed = 0;

    void Update() override;

    float currentSpeed() const { return speed; }
    float heldFrames() const { return holdTimer; }

  protected:
    template <class T>
    static void reflectCommon(eng::TypeBuilder<T>& b) {
        b.ref("target", &T::target)
            .field("rotationSpeed", &T::rotationSpeed)
            .field("lerpSpeed", &T::lerpSpeed)
            .field("speed", eng::ValueKind::Float, [](const T& c) { return eng::Value(c.currentSpeed()); })
            .field("holdTimer", eng::ValueKind::Float, [](const T& c) { return eng::Value(c.heldFrames()); });
    }

  private:
    float speed = 0;
    float holdTimer = 0;  // frames the button has been held, not seconds
    float xAxis = 0;
    int lastTouch = 0;
};

class My_Cam_Hori_Movement : public HorizontalDragSpin {
  public:
    static constexpr std::string_view kTypeName = "My_Cam_Hori_Movement";
    static void reflect(eng::TypeBuilder<My_Cam_Hori_Movement>& b) { reflectCommon(b); }
};

}  // namespace game
