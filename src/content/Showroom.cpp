#include "content/Showroom.h"

#include <memory>
#include <string>

#include "content/UiBuild.h"
#include "content/Weapons.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiDraw.h"

namespace game::content {

namespace meshes = eng::render::meshes;
using eng::render::Color;

void buildShowroomRifle(eng::GameObject& model, int index) {
    const auto& w = content::kWeapons.at(static_cast<size_t>(index));
    const float range = float(w.range) / 100.f, zoom = float(w.zoom) / 100.f,
                damage = float(w.damage) / 100.f;
    const float length = 0.9f + 0.45f * range;
    // Lying across the view, the muzzle to the right of the camera, its middle (from the butt at
    // -0.67 to the muzzle) on the turntable's axis so that it turns in place and stays framed.
    constexpr float kScale = 1.6f;
    auto& body = model.engine().createObject("Rifle", &model.transform());
    body.transform().setLocalRotation(eng::Quat::euler(0, 90, 0));
    body.transform().setLocalScale({kScale, kScale, kScale});
    const float middle = (0.24f + length * 0.7f - 0.67f) / 2;
    body.transform().setLocalPosition(eng::Quat::euler(0, 90, 0) * eng::Vec3{0, 0, -middle * kScale});
    // Colours light enough to read their shapes on the view's background.
    const Color wood = Color::lerp(Color{0.42f, 0.44f, 0.38f}, Color{0.58f, 0.36f, 0.18f}, damage);
    const Color metal{0.46f, 0.48f, 0.53f};
    const Color glass{0.16f, 0.17f, 0.2f};
    using eng::render::SurfaceKind;
    // Warm stocks are walnut, the others a matte polymer; steel parts catch the studio's light.
    const SurfaceKind stock = damage > 0.5f ? SurfaceKind::Wood : SurfaceKind::Plain;
    auto part = [&](const char* name, eng::render::MeshPtr mesh, Color c, eng::Vec3 at, eng::Quat turn,
                    SurfaceKind kind) {
        auto& go = eng::render::addPart(body, name, std::move(mesh), c, at, turn);
        go.GetComponent<eng::render::MeshRenderer>()->sharedMaterial()->setSurface(kind);
    };
    part("Stock", meshes::box({0.08f, 0.16f, 0.5f}), wood, {0, -0.03f, -0.42f}, {}, stock);
    part("Grip", meshes::box({0.06f, 0.16f, 0.08f}), wood, {0, -0.14f, -0.16f}, eng::Quat::euler(-20, 0, 0),
         stock);
    part("Receiver", meshes::box({0.07f, 0.1f, 0.36f}), metal, {0, 0.02f, 0.0f}, {}, SurfaceKind::Metal);
    part("Barrel", meshes::cylinder(0.018f + 0.008f * damage, length * 0.7f, 12), metal,
         {0, 0.03f, 0.18f + length * 0.35f}, eng::Quat::euler(90, 0, 0), SurfaceKind::Metal);
    part("Muzzle", meshes::cylinder(0.03f, 0.08f, 12), metal, {0, 0.03f, 0.2f + length * 0.7f},
         eng::Quat::euler(90, 0, 0), SurfaceKind::Metal);
    const float scope = 0.03f + 0.02f * zoom;
    part("Scope", meshes::cylinder(scope, 0.38f, 16), glass, {0, 0.13f, 0.02f}, eng::Quat::euler(90, 0, 0),
         SurfaceKind::Paint);
    part("Objective", meshes::cylinder(scope * 1.35f, 0.08f, 16), glass, {0, 0.13f, 0.24f},
         eng::Quat::euler(90, 0, 0), SurfaceKind::Paint);
    part("Magazine", meshes::box({0.05f, 0.12f, 0.1f}), metal, {0, -0.08f, 0.06f}, {}, SurfaceKind::Metal);
}

void filmShowroom(eng::GameObject& cameraObject, int width, int height) {
    auto* cam = cameraObject.GetComponent<eng::render::Camera>();
    if (!cam) return;
    auto target = std::make_shared<eng::render::RenderTexture>(width, height);
    target->name = std::string(kWeaponViewTexture);
    cam->targetTexture = target;
    cam->clearFlags = eng::render::ClearFlags::SolidColor;
    // A slate backdrop: the dark stock and scope stand out against it as the bright barrel does.
    cam->backgroundColor = Color{0.3f, 0.35f, 0.42f, 1.f};
    eng::render::registerRenderTexture(std::string(kWeaponViewTexture), target);
    // Studio light that goes round with the camera, so the rifle reads from every side: a warm key
    // from above the camera's left shoulder, a cool rim light behind the rifle picking out its
    // outline against the dark backdrop, and a soft fill from the surroundings (the menu's ambient
    // light: a cool sky above, a warm floor below).
    auto& e = cameraObject.engine();
    auto& key = e.createObject("ShowroomKey", &cameraObject.transform());
    key.transform().setLocalRotation(eng::Quat::euler(38, 28, 0));
    key.AddComponent<eng::render::Light>([](eng::render::Light& l) {
        l.color = Color{1.f, 0.95f, 0.86f};
        l.intensity = 2.4f;
    });
    auto& rim = e.createObject("ShowroomRim", &cameraObject.transform());
    rim.transform().setLocalPosition({-1.2f, 1.1f, 4.4f});
    rim.AddComponent<eng::render::Light>([](eng::render::Light& l) {
        l.type = eng::render::LightType::Point;
        l.color = Color{0.7f, 0.85f, 1.f};
        l.intensity = 5.f;
        l.range = 6;
    });
    auto& rs = eng::render::RenderSettings::current();
    rs.ambientMode = eng::render::AmbientMode::Gradient;
    rs.ambientSkyColor = Color{0.62f, 0.66f, 0.76f};
    rs.ambientGroundColor = Color{0.36f, 0.32f, 0.28f};
    rs.exposure = 1.15f;
}

void addMenuBackdrop(eng::Engine& e) {
    auto& layer = ui::canvas(e, "BackdropCanvas", -10);
    ui::image(layer, "MenuBackdrop", ui::fill(), "menu_bg", ui::color::white).raycastTarget = false;
}

}  // namespace game::content
