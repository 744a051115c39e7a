#include "content/SceneVisuals.h"

#include "content/GameplayParts.h"
#include "content/UiBuild.h"
#include "effects/Lightflicker.h"
#include "effects/ShotEffects.h"
#include "effects/limitFramerate.h"
#include "effects/starsAnim.h"
#include "effects/watermove.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Meshes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scenery/Water.h"

namespace game::content {

namespace {

using eng::GameObject;
using eng::Vec3;
using eng::render::Color;
namespace meshes = eng::render::meshes;

// Seconds between the level-complete stars.
constexpr float kStarDelay = 0.35f;

// Scene dressing goes under the environment, which the controller hides with the world.
GameObject& dressing(mission_scene::Scene& s, const char* name) {
    GameObject* env = s.gc.GP_Env.get();
    return s.e.createObject(name, env ? &env->transform() : nullptr);
}

// A lamp on the vantage point's roof, beside the player and a little behind: out of the view ahead,
// its flicker plays on the roof and the rifle.
void vantageLamp(mission_scene::Scene& s) {
    if (!s.params) return;
    const eng::Quat facing = eng::Quat::euler(0, s.params->spawnYaw, 0);
    auto& lamp = dressing(s, "VantageLamp");
    lamp.transform().setPosition(s.params->spawn + facing * Vec3{1.6f, 0, -0.9f});
    lamp.transform().setRotation(facing);
    eng::render::addPart(lamp, "Post", meshes::cylinder(0.04f, 2.2f, 8), Color{0.15f, 0.15f, 0.16f},
                         {0, 1.1f, 0});
    auto& bulb = eng::render::addPart(lamp, "Bulb", meshes::sphere(0.12f, 10, 8), Color{1.f, 0.85f, 0.55f},
                                      {0, 2.25f, 0}, {}, eng::render::ShaderKind::Unlit);
    bulb.AddComponent<eng::render::Light>([](eng::render::Light& l) {
        l.type = eng::render::LightType::Point;
        l.color = Color{1.f, 0.82f, 0.55f};
        l.range = 9;
    });
    bulb.AddComponent<effects::Lightflicker>([](effects::Lightflicker& f) {
        f.minFlickerIntensity = 0.6f;
        f.maxFlickerIntensity = 1.8f;
    });
}

// The city modes have a river ahead of the vantage point, beyond the level's streets.
void river(mission_scene::Scene& s) {
    if (s.mode == 1 || !s.params) return;
    const eng::Quat facing = eng::Quat::euler(0, s.params->spawnYaw, 0);
    auto& water = dressing(s, "River");
    Vec3 at = s.params->spawn + facing * Vec3{0, 0, 250};
    at.y = 0.15f;  // clear of the ground at a distance
    water.transform().setPosition(at);
    water.transform().setRotation(facing);
    auto& r = eng::render::addMesh(water, meshes::plane(700, 90, 35, 5), Color{0.35f, 0.5f, 0.62f, 0.9f},
                                   eng::render::ShaderKind::Transparent);
    r.castShadows = false;
    r.sharedMaterial()->setMainTexture(eng::scenery::rippleTexture());
    r.sharedMaterial()->setSurface(eng::render::SurfaceKind::Water);
    r.sharedMaterial()->setFloat("_Glossiness", 0.8f);
    water.AddComponent<effects::watermove>([](effects::watermove& w) { w.scrollSpeed = 0.08f; });
}

// Three stars on the level-complete panel (left, middle, right) that appear one after another
// whenever the controller shows them. The panel's third child stays the coin effect the
// controller switches, so the middle star goes last.
void completionStars(mission_scene::Scene& s) {
    GameObject* stars = s.gc.levelcomplete_stars.get();
    if (!stars || stars->transform().childCount() < 2) return;
    GameObject& left = stars->transform().child(0)->gameObject();
    GameObject& right = stars->transform().child(1)->gameObject();
    GameObject& middle =
        ui::image(*stars, "StarMiddle", ui::at(0, 4, 88, 88), "star", ui::color::gold).gameObject();
    for (GameObject* star : {&left, &middle, &right}) star->SetActive(false);
    stars->AddComponent<effects::starsAnim>([&](effects::starsAnim& a) {
        a.starFX = {&left, &middle, &right};
        a.delay = kStarDelay;
    });
}

}  // namespace

void addStartupVisuals(eng::Engine& e) {
    e.createObject("FrameRate").AddComponent<effects::limitFramerate>();
}

void addGameplayVisuals(mission_scene::Scene& s) {
    // Impacts, muzzle smoke and explosions; untagged ground is snow in the snow mode.
    s.e.createObject("ShotEffects").AddComponent<effects::ShotEffects>([&](effects::ShotEffects& fx) {
        fx.ground = s.mode == 1 ? effects::Surface::Snow : effects::Surface::Concrete;
    });
    vantageLamp(s);
    river(s);
    completionStars(s);
}

}  // namespace game::content
