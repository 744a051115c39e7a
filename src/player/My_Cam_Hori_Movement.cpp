#include "player/My_Cam_Hori_Movement.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "player/MyCamera.h"
#include "player/My_Drag.h"

namespace game {

using eng::input::Input;

void HorizontalDragSpin::Update() {
    int touches = Input::touchCount();
    // A pinch or other multi-finger gesture, and the frame after one, stop the spin.
    if (touches > 1 || lastTouch >= 2) {
        lastTouch = touches;
        speed = 0;
        return;
    }
    if (touches == 0) lastTouch = 0;
    bool held = Input::GetMouseButton(0);
    if (held) holdTimer += 1;
    // A tap (held 3 frames or fewer) is not a drag.
    if (!held || holdTimer <= 3) {
        MyCamera::isDrag = false;
        speed = eng::mathf::lerp(speed, 0, lerpSpeed * eng::Time::deltaTime());
    } else if (My_Drag::isdrag) {
        holdTimer += 1;
        xAxis = speed = Input::GetAxis("Mouse X");
        MyCamera::isDrag = true;
    }
    if (Input::GetMouseButtonUp(0)) holdTimer = 0;
    if (target) target->transform().rotate({0, rotationSpeed * speed, 0}, true);
}

}  // namespace game
