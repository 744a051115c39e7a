#pragma once
// Lights. The renderer lights lit materials with the brightest enabled directional light and up
// to four point lights, plus the scene's ambient light.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Color.h"
#include "platform/render/Drawables.h"

namespace eng::render {

enum class LightType { Directional, Point };

// A lens-flare asset; data only (flares are not drawn).
struct Flare {
    std::string name;
};
using FlarePtr = std::shared_ptr<Flare>;

class Light : public Component {
  public:
    static constexpr std::string_view kTypeName = "Light";
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;  // point lights fade to nothing at this distance
    FlarePtr flare;

    void OnEnable() override;
    void OnDisable() override;
    static void reflect(TypeBuilder<Light>& b) {
        b.field("type", &Light::type).field("intensity", &Light::intensity).field("range", &Light::range);
    }

  private:
    Listed<Light> listed_;
};

class LensFlare : public Component {
  public:
    static constexpr std::string_view kTypeName = "LensFlare";
    FlarePtr flare;
    float brightness = 1;
    Color color = Color::white();
};

}  // namespace eng::render
