/*
 * Turns a camera's pose and lens into matrices, tests boxes against the clip volume of a given
 * matrix, and maps points between world, viewport and pixels. The camera looks along its local +z.
 * The depth that the forward mappings return is distance along that axis, not clip depth, so
 * screenToWorldPoint takes it back unchanged.
 */
#include "platform/render/Projection.h"

namespace eng::render {

Mat4 CameraView::view() const {
    // Inverse of the camera's rigid pose: rotate back, then move back.
    Mat4 r = Mat4::rotation(rotation.inverse());
    return r * Mat4::translation(-position);
}

Mat4 CameraView::projection() const {
    return orthographic ? Mat4::orthographic(orthographicSize, aspect(), nearClip, farClip)
                        : Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Frustum::Frustum(const Mat4& vp) {
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            // A clip-space point is inside while -w <= x, y, z <= w, so w + x and w - x each give
            // a plane that is not negative inside.
            const float sign = s == 0 ? 1.f : -1.f;
            auto& p = planes[size_t(i * 2 + s)];
            for (int c = 0; c < 4; ++c) p[size_t(c)] = vp.at(3, c) + sign * vp.at(i, c);
        }
}

bool Frustum::visible(const Bounds& b) const {
    if (b.empty()) return false;
    // Tests only the corner farthest along the plane's normal: if that is outside, so is the whole
    // box. A box near a frustum edge can pass while out of view.
    for (const auto& p : planes) {
        const Vec3 v{p[0] >= 0 ? b.max.x : b.min.x, p[1] >= 0 ? b.max.y : b.min.y,
                     p[2] >= 0 ? b.max.z : b.min.z};
        if (p[0] * v.x + p[1] * v.y + p[2] * v.z + p[3] < 0) return false;
    }
    return true;
}

Vec3 worldToViewportPoint(const CameraView& cam, Vec3 world) {
    Vec3 local = cam.rotation.inverse() * (world - cam.position);
    auto clip = cam.projection().transform4(local);
    // Points behind a perspective camera come out mirrored, as engines report them.
    float w = clip[3];
    if (std::fabs(w) < 1e-12f) w = 1e-12f;
    return {clip[0] / w * 0.5f + 0.5f, clip[1] / w * 0.5f + 0.5f, local.z};
}

Vec3 worldToScreenPoint(const CameraView& cam, Vec3 world) {
    Vec3 v = worldToViewportPoint(cam, world);
    return {cam.pixelRect.x + v.x * cam.pixelRect.width, cam.pixelRect.y + v.y * cam.pixelRect.height, v.z};
}

Vec3 screenToWorldPoint(const CameraView& cam, Vec3 p) {
    // With x 100 and width 800, pixel 500 gives 0, the centre, as does an empty rect.
    float nx = cam.pixelRect.width > 0 ? (p.x - cam.pixelRect.x) / cam.pixelRect.width * 2.f - 1.f : 0.f;
    float ny = cam.pixelRect.height > 0 ? (p.y - cam.pixelRect.y) / cam.pixelRect.height * 2.f - 1.f : 0.f;
    Vec3 local;
    if (cam.orthographic) {
        local = {nx * cam.orthographicSize * cam.aspect(), ny * cam.orthographicSize, p.z};
    } else {
        float t = std::tan(cam.fieldOfView * kDeg2Rad * 0.5f);
        local = {nx * t * cam.aspect() * p.z, ny * t * p.z, p.z};
    }
    return cam.position + cam.rotation * local;
}

Ray screenPointToRay(const CameraView& cam, Vec2 pixel) {
    Vec3 nearP = screenToWorldPoint(cam, {pixel.x, pixel.y, cam.nearClip});
    // A second depth on the same pixel gives the direction for both projections.
    Vec3 farP = screenToWorldPoint(cam, {pixel.x, pixel.y, cam.nearClip + 1.f});
    return {nearP, (farP - nearP).normalized()};
}

}  // namespace eng::render
