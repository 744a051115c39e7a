#pragma once
// Camera math that needs no window: view and projection matrices, world points to pixels and
// pixels to rays. Pixels count from the bottom left of the camera's target.
#include "platform/core/Math.h"
#include "platform/render/Geometry.h"

namespace eng::render {

// Everything a projection needs from a camera, copied out so it can be used without one.
struct CameraView {
    Vec3 position{};
    Quat rotation{};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the visible height
    Rect pixelRect{0, 0, 1280, 720};

    float aspect() const { return pixelRect.height > 0 ? pixelRect.width / pixelRect.height : 1.f; }
    Mat4 view() const;        // world to camera space (z forward)
    Mat4 projection() const;  // camera space to GL clip space
    Mat4 viewProjection() const { return projection() * view(); }
};

// The six planes of a view-projection's clip volume, for culling boxes against it.
struct Frustum {
    std::array<std::array<float, 4>, 6> planes{};
    explicit Frustum(const Mat4& viewProjection);
    // False when the box is empty or wholly outside one plane (a box near a corner may pass).
    bool visible(const Bounds& b) const;
};

// x, y: pixels in the target (the pixel rectangle's offset included); z: distance in front of the
// camera along its forward axis, negative behind it.
Vec3 worldToScreenPoint(const CameraView& cam, Vec3 world);
// As above in 0..1 across the pixel rectangle.
Vec3 worldToViewportPoint(const CameraView& cam, Vec3 world);
// The ray from the camera through a pixel, starting on the near plane.
Ray screenPointToRay(const CameraView& cam, Vec2 pixel);
// The world point at a pixel and a distance in front of the camera.
Vec3 screenToWorldPoint(const CameraView& cam, Vec3 pixelAndDepth);

}  // namespace eng::render
