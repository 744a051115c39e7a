#pragma once
// The light of the gameplay scenes, as the mode cards show it: a snowy day, a city at dusk, the
// new city at night. Each look is a sky (with the sun or the moon and, at night, stars), the sun's
// direction, colour and strength, the ambient light from the sky and from the ground, the fog, the
// exposure, the share of windows lit and whether the street lamps burn.
//
// The mission controller chooses the city modes' sky from `skybox_Mat` when the scene starts;
// `SkyLighting` then lights the scene to match the sky it chose.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"

namespace game::mission_scene {
struct Scene;
}

namespace game::content {

struct LightingLook {
    std::string sky;  // the sky material's name
    eng::render::Color horizon, zenith, ground;
    float stars = 0;
    float sunSize = 0.03f;  // angular radius of the sun's (or moon's) disc
    // Where the light shines toward: down by the pitch, and turned by the yaw from the way the
    // player faces at the vantage point (0: shining the way the player looks, so a small turn puts
    // the sun behind the player's shoulder and lights the targets' fronts).
    float sunPitch = 35, sunYaw = 0;
    eng::render::Color sunColor;
    float sunIntensity = 1;
    eng::render::Color ambientSky, ambientGround;
    eng::render::Color fogColor;
    float fogDensity = 0.003f;
    float fogSunScatter = 0;
    float exposure = 1;
    float windowLights = 0;
    eng::render::Color windowLightColor{1.f, 0.78f, 0.45f};
    bool streetLamps = false;
};

const LightingLook& snowDay();
const LightingLook& cityDusk();
const LightingLook& cityNight();
const LightingLook& newCityNight();

// A sky material for the look.
eng::render::MaterialPtr makeSky(const LightingLook& look);

// Lights the scene as its sky asks, when play begins: the sun, the render settings and the street
// lamps (their lights and the glow of their heads).
class SkyLighting : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "SkyLighting";
    eng::ObjRef sun;
    float viewYaw = 0;  // the way the player faces at the vantage point
    std::vector<std::pair<eng::render::MaterialPtr, LightingLook>> looks;  // by sky
    eng::ObjRef streetLamps;            // its descendants' lights burn when the look says
    eng::render::MaterialPtr lampGlow;  // the lamp heads, glowing when lit
    void Start() override;
    // Lights the scene with a look now.
    void apply(const LightingLook& look);
};

// The sun, the skies of the mode (also given to the controller as `skybox_Mat`) and the component
// that matches the light to the sky. After the environment and the streets are built.
void addSceneLighting(mission_scene::Scene& s, eng::GameObject& environment);

}  // namespace game::content
