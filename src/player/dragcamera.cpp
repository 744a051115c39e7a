/*
 * Looks the main camera up anew every frame and does nothing while there is none.
 */
#include "player/dragcamera.h"

#include "platform/input/Input.h"
#include "player/MainCamera.h"

namespace game {

void dragcamera::Update() {
    if (eng::Transform* cam = player::mainCameraTransform())
        cam->rotate({0, eng::input::Input::GetAxis("Mouse X") * speed, 0}, true);
}

}  // namespace game
