/*
 * Finds the cameras in the running engine and works out what each one sees. The target's size
 * scales the normalised rect into pixels, and that rectangle joins the transform and lens settings
 * in a CameraView snapshot. The lookups read the current engine's Drawables and find nothing when
 * either is absent.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"

namespace eng::render {

int Camera::targetWidth() const {
    return targetTexture ? targetTexture->width : Screen::width();
}
int Camera::targetHeight() const {
    return targetTexture ? targetTexture->height : Screen::height();
}

// Both corners are clamped before scaling, so a rect reaching past the target is cut, not shifted:
// x 0.5 and width 1 on an 800-pixel target cover 400 to 800. One wholly outside ends with zero
// size.
Rect Camera::pixelRect() const {
    float w = float(targetWidth()), h = float(targetHeight());
    float x0 = std::clamp(rect.x, 0.f, 1.f) * w, y0 = std::clamp(rect.y, 0.f, 1.f) * h;
    float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f) * w,
          y1 = std::clamp(rect.y + rect.height, 0.f, 1.f) * h;
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.pixelRect = pixelRect();
    return v;
}

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    const Drawables* d = Drawables::find(*e);
    if (!d) return nullptr;
    for (Camera* c : d->cameras.items())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    allCameras(out);
    return out;
}

void Camera::allCameras(std::vector<Camera*>& out) {
    // Cleared before the early returns, so a reused vector does not keep cameras from an earlier
    // call.
    out.clear();
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    const Drawables* d = Drawables::find(*e);
    if (!d) return;
    out = d->cameras.items();
    // Insertion sort: stable, in place (std::stable_sort may allocate), and camera lists are short.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

// The mask is exposed as a signed int, so the all-layers value reads as -1.
void Camera::reflect(TypeBuilder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("clearFlags", &Camera::clearFlags)
        .field("cullingMask", ValueKind::Int,
               [](const Camera& c) { return Value(static_cast<int32_t>(c.cullingMask)); });
}

}  // namespace eng::render
