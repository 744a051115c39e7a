/*
 * Builds the looks that light a gameplay scene and keeps the light matched to the sky.
 * `addSceneLighting` picks the mode's looks, makes a sky material for each, hands them to a
 * `SkyLighting` component and applies the first look at once. When play begins, `Start` searches
 * those same materials for the current skybox and applies the look paired with it. The material
 * handle itself links a sky to its look, so the render settings and `skybox_Mat` must hold the
 * handles stored in `looks`, not equal copies.
 */
#include "content/SceneLighting.h"

#include "content/GameplayParts.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace game::content {

using eng::render::Color;

namespace {

// Stars, window lights and street lamps are not set here, so they keep the struct's defaults:
// none, none and off.
LightingLook makeSnowDay() {
    LightingLook l;
    l.sky = "SnowSky";
    l.horizon = {0.8f, 0.87f, 0.95f};
    l.zenith = {0.3f, 0.52f, 0.84f};
    l.ground = {0.86f, 0.9f, 0.95f};
    l.sunSize = 0.035f;
    // A high winter sun from ahead and to the right of the vantage points: long enough shadows to
    // stand things on the snow, and faces lit toward the player.
    l.sunPitch = 32;
    l.sunYaw = 35;
    l.sunColor = {1.f, 0.95f, 0.86f};
    l.sunIntensity = 2.3f;
    // Blue from the sky above, bright snow bouncing light from below.
    l.ambientSky = {0.52f, 0.62f, 0.8f};
    l.ambientGround = {0.78f, 0.8f, 0.84f};
    l.fogColor = {0.82f, 0.87f, 0.94f};
    l.fogDensity = 0.0028f;
    l.fogSunScatter = 0.35f;
    l.exposure = 0.88f;
    return l;
}

LightingLook makeCityDusk() {
    LightingLook l;
    l.sky = "DuskSky";
    l.horizon = {0.98f, 0.6f, 0.36f};
    l.zenith = {0.24f, 0.22f, 0.46f};
    l.ground = {0.35f, 0.24f, 0.24f};
    l.sunSize = 0.045f;
    // Low over the roofs: long shadows across the streets, warm light on the facades.
    l.sunPitch = 11;
    l.sunYaw = -42;
    l.sunColor = {1.f, 0.62f, 0.34f};
    l.sunIntensity = 2.6f;
    l.ambientSky = {0.5f, 0.47f, 0.6f};
    l.ambientGround = {0.36f, 0.27f, 0.24f};
    l.fogColor = {0.86f, 0.58f, 0.45f};
    l.fogDensity = 0.0031f;
    l.fogSunScatter = 0.55f;
    l.exposure = 1.1f;
    l.windowLights = 0.18f;
    l.windowLightColor = {1.f, 0.8f, 0.5f};
    l.streetLamps = true;
    return l;
}

LightingLook makeCityNight() {
    LightingLook l;
    l.sky = "CityNightSky";
    l.horizon = {0.16f, 0.17f, 0.27f};
    l.zenith = {0.02f, 0.03f, 0.09f};
    l.ground = {0.05f, 0.05f, 0.07f};
    l.stars = 0.7f;
    l.sunSize = 0.03f;
    l.sunPitch = 40;
    l.sunYaw = 25;
    l.sunColor = {0.62f, 0.7f, 0.95f};
    l.sunIntensity = 0.22f;
    l.ambientSky = {0.14f, 0.16f, 0.26f};
    l.ambientGround = {0.06f, 0.06f, 0.07f};
    l.fogColor = {0.1f, 0.11f, 0.17f};
    l.fogDensity = 0.0032f;
    l.exposure = 1.6f;
    l.windowLights = 0.45f;
    l.windowLightColor = {1.f, 0.78f, 0.45f};
    l.streetLamps = true;
    return l;
}

// Starts from the city night, so whatever is not overridden below follows it: the moon's size, fog
// density 0.0032, exposure 1.6 and the burning street lamps. Changing one of those there changes
// this look too.
LightingLook makeNewCityNight() {
    LightingLook l = makeCityNight();
    l.sky = "NewCityNightSky";
    l.horizon = {0.1f, 0.18f, 0.34f};
    l.zenith = {0.015f, 0.025f, 0.085f};
    l.ground = {0.03f, 0.05f, 0.08f};
    l.stars = 1.f;
    // The moon high behind the player's shoulder, lighting what the player looks at.
    l.sunPitch = 38;
    l.sunYaw = -30;
    l.sunColor = {0.66f, 0.76f, 1.f};
    l.sunIntensity = 0.22f;
    l.ambientSky = {0.13f, 0.17f, 0.28f};
    l.ambientGround = {0.05f, 0.06f, 0.08f};
    l.fogColor = {0.08f, 0.13f, 0.22f};
    // The new city's towers glow cold blue and white as well as warm.
    l.windowLights = 0.5f;
    l.windowLightColor = {0.75f, 0.9f, 1.f};
    return l;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so `addSceneLighting` can hold
// plain pointers to the looks.
const LightingLook& snowDay() {
    static const LightingLook l = makeSnowDay();
    return l;
}
const LightingLook& cityDusk() {
    static const LightingLook l = makeCityDusk();
    return l;
}
const LightingLook& cityNight() {
    static const LightingLook l = makeCityNight();
    return l;
}
const LightingLook& newCityNight() {
    static const LightingLook l = makeNewCityNight();
    return l;
}

eng::render::MaterialPtr makeSky(const LightingLook& look) {
    auto sky = eng::render::makeSkybox(look.horizon, look.zenith, look.sky);
    sky->setColor("_GroundColor", look.ground);
    sky->setFloat("_Stars", look.stars);
    sky->setFloat("_SunSize", look.sunSize);
    return sky;
}

// Skies are compared by handle, not by name. A skybox that is not in the list falls back to the
// first look, and an empty list leaves the lighting as it is.
void SkyLighting::Start() {
    const auto& chosen = eng::render::RenderSettings::current().skybox;
    for (const auto& [sky, look] : looks)
        if (sky == chosen) return apply(look);
    if (!looks.empty()) apply(looks.front().second);
}

// Runs once while the scene is built and again from `Start`. Each setting is assigned outright
// rather than added to, so the second look fully replaces the first. A missing sun, lamp group or
// glow material is skipped.
void SkyLighting::apply(const LightingLook& look) {
    auto& rs = eng::render::RenderSettings::current();
    rs.ambientMode = eng::render::AmbientMode::Gradient;
    rs.ambientSkyColor = look.ambientSky;
    rs.ambientGroundColor = look.ambientGround;
    rs.ambientIntensity = 1;
    rs.fog = true;
    rs.fogMode = eng::render::FogMode::ExponentialSquared;
    rs.fogColor = look.fogColor;
    rs.fogDensity = look.fogDensity;
    rs.fogSunScatter = look.fogSunScatter;
    rs.exposure = look.exposure;
    rs.windowLights = look.windowLights;
    rs.windowLightColor = look.windowLightColor;
    if (eng::GameObject* s = sun.get()) {
        // The look's yaw is relative to the player's view: with `viewYaw` 90, the dusk look's -42
        // turns the light to heading 48, pitched down by 11.
        s->transform().setEulerAngles({look.sunPitch, viewYaw + look.sunYaw, 0});
        if (auto* l = s->GetComponent<eng::render::Light>()) {
            l->color = look.sunColor;
            l->intensity = look.sunIntensity;
        }
    }
    if (eng::GameObject* lamps = streetLamps.get()) {
        std::vector<eng::render::Light*> lights;
        lamps->GetComponentsInChildren<eng::render::Light>(lights, true);
        for (auto* l : lights) l->setEnabled(look.streetLamps);
    }
    // The lamp heads share this material, so one colour change lights or darkens all that use it;
    // black means no glow.
    if (lampGlow)
        lampGlow->setColor("_EmissionColor", look.streetLamps ? Color{1.f, 0.8f, 0.5f} : Color::black());
}

void addSceneLighting(mission_scene::Scene& s, eng::GameObject& env) {
    auto& sun = s.e.createObject("Sun", &env.transform());
    sun.AddComponent<eng::render::Light>();
    std::vector<const LightingLook*> looks;
    if (s.mode == 1)
        looks = {&snowDay()};
    else if (s.mode == 2)
        looks = {&cityDusk(), &cityNight()};
    else
        looks = {&newCityNight(), &cityNight()};
    auto& lighting = s.controllerObject.AddComponent<SkyLighting>();
    lighting.sun = &sun;
    // Without level parameters the looks' yaws count from world heading 0.
    lighting.viewYaw = s.params ? s.params->spawnYaw : 0.f;
    // The look is copied beside its sky, so the component does not depend on the local pointer
    // list.
    for (const LightingLook* l : looks) lighting.looks.emplace_back(makeSky(*l), *l);
    if (eng::Transform* lamps = env.transform().find("StreetLamps")) {
        lighting.streetLamps = &lamps->gameObject();
        std::vector<eng::render::MeshRenderer*> heads;
        lamps->gameObject().GetComponentsInChildren<eng::render::MeshRenderer>(heads, true);
        // Picks the glow material by object name, so other meshes under the street lamps, such as
        // posts, keep their own emission.
        for (auto* h : heads)
            if (h->gameObject().name == "LampHeads") lighting.lampGlow = h->sharedMaterial();
    }
    // The city modes' controller picks one of these when it wakes; the snow keeps its own.
    if (s.mode != 1)
        for (const auto& [sky, look] : lighting.looks) s.gc.skybox_Mat.push_back(sky);
    // Setting the first sky here lets `Start` find a match even if nothing picks another.
    // `front()` is valid because each mode branch above lists at least one look.
    eng::render::RenderSettings::current().skybox = lighting.looks.front().first;
    // Comes last because `apply` reads the sun, view yaw, lamps and glow material assigned above.
    lighting.apply(lighting.looks.front().second);
}

}  // namespace game::content
