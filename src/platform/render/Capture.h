#pragma once
// One-off renders of a view into an 8-bit RGBA image on the CPU, for effects that read the
// colours of what a camera sees (the pixel dispersal effect captures its targets alone on one
// layer against a solid background). With a GL renderer running the capture is drawn on the GPU;
// headless it is drawn in software with the same lighting and fog (meshes only: lines and trails
// are left out), so effects behave the same in tests.
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"
#include "platform/render/Projection.h"
#include "platform/render/Texture.h"

namespace eng::render {

struct CaptureRequest {
    CameraView view;  // its pixel rectangle is replaced by the capture's size
    int width = 0, height = 0;
    uint32_t cullingMask = kAllLayers;
    Color background{0, 1, 0, 0};
    // Canvases whose world camera is this object are drawn over the scene as well (only their
    // widgets on layers in the culling mask), where the view's pixel rectangle shows the screen.
    ObjRef canvasCamera;

    CameraView sizedView() const;
    // Where a world point lands in the captured image (pixels from the bottom left; z is the
    // distance in front of the camera).
    Vec3 project(Vec3 world) const { return worldToScreenPoint(sizedView(), world); }
};

CaptureRequest captureRequest(const Camera& cam, int width, int height, uint32_t cullingMask,
                              Color background);

// Renders the current engine's scene as asked. An empty image when the size is not positive.
Image capture(const CaptureRequest& req);
// Draws overlay commands (screen pixels) into `img`, which shows the screen area `screenArea`
// scaled to the image: blended over what is there, alpha kept. Render-texture images are skipped.
void drawOverlaySoftware(const Overlay& o, Image& img, Rect screenArea);

// The software path on its own (used headless, and to compare against the GPU).
Image captureSoftware(const CaptureRequest& req);

}  // namespace eng::render
