#pragma once
// The rifle scope: zoom levels 0 (no zoom) to 4, each with a field of view and a look-sensitivity
// multiplier. The field of view eases to the level's value in real time, so a zoom feels the same
// in bullet time; the scope overlay shows from level 1.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::render {
class Camera;
}

namespace eng::ballistics {

class SniperScope : public Component {
  public:
    static constexpr std::string_view kTypeName = "SniperScope";
    static constexpr int kMaxZoom = 4;

    // The current zoom level of the scene's scope, shared (0 = no zoom).
    static int zoomLevel;
    // The look-sensitivity multiplier of the current level, shared.
    static float sensitivityMultiplier;

    std::array<float, kMaxZoom + 1> fieldsOfView{60.f, 24.f, 12.f, 6.f, 3.f};
    std::array<float, kMaxZoom + 1> sensitivities{1.f, 0.45f, 0.25f, 0.13f, 0.07f};
    Ref<render::Camera> camera;
    ObjRef overlay;          // the scope picture, on from level 1
    ObjRef hipCrosshair;     // the plain cross-hair, on at level 0
    float zoomTime = 0.12f;  // seconds to settle on a new field of view

    void ZoomIn();
    void ZoomOut();
    // Back to level 0; returns the new level.
    int ResetZoom();
    void SetZoom(int level);
    // A slider from 0 to 1 mapped onto the levels.
    void SetZoomFraction(float t);
    int level() const { return level_; }
    float targetFieldOfView() const { return fieldsOfView[static_cast<size_t>(level_)]; }
    float currentFieldOfView() const { return fov_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void reflect(TypeBuilder<SniperScope>& b);

  private:
    void apply();
    int level_ = 0;
    float fov_ = 60.f;
    float fovVelocity_ = 0;
};

}  // namespace eng::ballistics
