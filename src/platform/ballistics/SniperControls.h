#pragma once
// The package's mobile controls: the look-input vector (the drags of the look areas this frame,
// shared) and the fire, zoom and reload buttons, which act on the active rifle and the scene's
// scope.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ballistics {

class SniperScope;

class SniperControls : public Component {
  public:
    static constexpr std::string_view kTypeName = "SniperControls";

    // This frame's look input, shared: the sum of the look areas' axes.
    static Vec2 lookInput;

    std::vector<std::string> lookAreas{"Touchpad1", "Touchpad2", "Touchpad3", "Touchpad4", "Touchpad5",
                                       "Touchpad6", "Touchpad7", "Touchpad8", "Touchpad9", "Touchpad10"};
    Ref<SniperScope> scope;  // none: the first scope in the scene

    void Fire();
    void Reload();
    void ZoomIn();
    void ZoomOut();
    void SetZoom(int level);
    void SetZoomFraction(float t);
    void ResetZoom();

    void OnDisable() override { lookInput = {}; }
    void Update() override;

    static void reflect(TypeBuilder<SniperControls>& b);

  private:
    SniperScope* findScope();
};

}  // namespace eng::ballistics
