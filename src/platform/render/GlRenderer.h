#pragma once
// The OpenGL renderer, for desktop OpenGL 3.3 core and OpenGL ES 3.0 alike (it asks the context
// which, and picks its shaders' header to match). Needs a current GL context, which the Window
// makes. Per camera, by depth: the sun's shadow maps, clear (sky, solid colour or depth only), sky,
// opaque meshes (queue order), cutout, transparent (far to near), lines and trails, particles;
// then the UI's canvases, the UI passes and the overlay over everything. Lit surfaces follow the
// colour pipeline of Shading.h with the procedural detail of their surface kind. A steady frame
// allocates nothing.
#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Texture.h"

namespace eng::render {

struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int shadowDrawCalls = 0;  // casters drawn into the sun's shadow maps
};

class GlRenderer {
  public:
    // Loads GL and builds the shaders; throws std::runtime_error when the context cannot serve.
    explicit GlRenderer(const RenderQuality& quality = RenderQuality::high());
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The most recently made renderer that is still alive, or none (headless).
    static GlRenderer* current();

    // One frame of the current engine, `width` x `height` pixels: cameras with a target texture
    // first, then the screen cameras by depth into the default framebuffer (or `target`), then the
    // canvases, the UI passes and the overlay.
    void renderFrame(int width, int height, const RenderTexturePtr& target = nullptr);
    // Renders one camera now into `target`, or its own target texture, or the screen.
    void renderCamera(const Camera& cam, const RenderTexturePtr& target = nullptr);
    // Renders a view of the current engine's scene with the given mask and clear into `target`,
    // without shadows (captures of single objects, which the software capture matches).
    void renderView(const CameraView& view, uint32_t cullingMask, ClearFlags clear, Color background,
                    const RenderTexturePtr& target);
    // Reads a render texture back (rows bottom-up).
    Image readPixels(const RenderTexturePtr& rt);
    // Waits until the GPU has done everything asked of it so far (to time a frame's whole cost).
    void finish();
    // Reads the default framebuffer's back buffer (before the swap).
    Image readScreen(int width, int height);

    // Drawn over the next frame, after the UI passes, then cleared.
    Overlay& overlay();
    const FrameStats& stats() const;
    const char* glVersion() const;
    // Whether the context is OpenGL ES.
    bool isGles() const;
    const RenderQuality& quality() const;
    void setQuality(const RenderQuality& q);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::render
