/*
 * Aims again every frame; without a camera the rotation stays as it was.
 */
#include "player/facecamera.h"

namespace game {

void facecamera::Update() {
    if (maincamera) transform().lookAt(maincamera->transform().position());
}

}  // namespace game
