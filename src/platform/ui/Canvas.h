#pragma once
// A canvas: the root of a layer of widgets drawn over the screen. Canvases draw in increasing
// sortingOrder, so higher orders are on top. Widgets are placed in reference pixels, scaled to the
// screen by the canvas (width and height matched by `matchWidthOrHeight`, 0 width, 1 height).
// A canvas takes taps only while it and its GraphicRaycaster are enabled.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  public:
    static constexpr std::string_view kTypeName = "Canvas";
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ObjRef worldCamera;  // the camera of camera-space and world-space canvases
    // How far in front of its camera a camera-space canvas stands: where 3D effects that follow a
    // widget are put (the canvas itself always draws over the cameras).
    float planeDistance = 100;
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per reference pixel.
    float scaleFactor(Vec2 screenSize) const;

    void Awake() override;

    static void reflect(TypeBuilder<Canvas>& b) { b.field("sortingOrder", &Canvas::sortingOrder); }
};

// Lets its canvas take taps while enabled.
class GraphicRaycaster : public Component {
  public:
    static constexpr std::string_view kTypeName = "GraphicRaycaster";
};

}  // namespace eng::ui
