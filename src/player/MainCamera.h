#pragma once
// The main camera's transform: the first active object tagged "MainCamera", or null.
namespace eng {
class Transform;
}

namespace game::player {
eng::Transform* mainCameraTransform();
}
