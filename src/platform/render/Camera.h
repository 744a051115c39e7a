#pragma once
// A camera: what it sees (field of view, clip planes, culling mask of layers), how it clears
// (sky, solid colour or depth only) and where it draws (the screen or a render texture). Enabled
// cameras draw in increasing `depth`, so a weapon camera with a higher depth and a depth-only
// clear draws over the world camera.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Color.h"
#include "platform/render/Drawables.h"
#include "platform/render/Projection.h"
#include "platform/render/Texture.h"

namespace eng::render {

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t layerMask(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

class Camera : public Component {
  public:
    static constexpr std::string_view kTypeName = "Camera";

    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.f};
    uint32_t cullingMask = kAllLayers;
    bool orthographic = false;
    float orthographicSize = 5;
    Rect rect{0, 0, 1, 1};  // part of the target it draws into, in 0..1
    RenderTexturePtr targetTexture;
    bool renderShadows = true;  // whether the sun's shadows are drawn in its view

    bool seesLayer(int layer) const { return (cullingMask & layerMask(layer)) != 0; }
    // The size of what it draws into: its target texture, or the screen.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const { return view().aspect(); }
    CameraView view() const;

    Vec3 worldToScreenPoint(Vec3 world) const { return render::worldToScreenPoint(view(), world); }
    Vec3 worldToViewportPoint(Vec3 world) const { return render::worldToViewportPoint(view(), world); }
    Ray screenPointToRay(Vec2 pixel) const { return render::screenPointToRay(view(), pixel); }
    Vec3 screenToWorldPoint(Vec3 p) const { return render::screenToWorldPoint(view(), p); }

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera on an active object tagged "MainCamera", or none.
    static Camera* main();
    // Every enabled camera on an active object, by depth (creation order among equals).
    static std::vector<Camera*> allCameras();
    // The same into `out`, reusing its storage.
    static void allCameras(std::vector<Camera*>& out);

    static void reflect(TypeBuilder<Camera>& b);

  private:
    Listed<Camera> listed_;
};

}  // namespace eng::render
