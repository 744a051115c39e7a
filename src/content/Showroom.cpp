#include "content/Showroom.h"

#include <memory>
#include <string>

#include "content/UiBuild.h"
#include "content/Weapons.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Meshes.h"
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
    using eng::render::addPart;
    addPart(body, "Stock", meshes::box({0.08f, 0.16f, 0.5f}), wood, {0, -0.03f, -0.42f});
    addPart(body, "Grip", meshes::box({0.06f, 0.16f, 0.08f}), wood, {0, -0.14f, -0.16f},
            eng::Quat::euler(-20, 0, 0));
    addPart(body, "Receiver", meshes::box({0.07f, 0.1f, 0.36f}), metal, {0, 0.02f, 0.0f});
    addPart(body, "Barrel", meshes::cylinder(0.018f + 0.008f * damage, length * 0.7f, 12), metal,
            {0, 0.03f, 0.18f + length * 0.35f}, eng::Quat::euler(90, 0, 0));
    addPart(body, "Muzzle", meshes::cylinder(0.03f, 0.08f, 12), metal, {0, 0.03f, 0.2f + length * 0.7f},
            eng::Quat::euler(90, 0, 0));
    const float scope = 0.03f + 0.02f * zoom;
    addPart(body, "Scope", meshes::cylinder(scope, 0.38f, 16), glass, {0, 0.13f, 0.02f},
            eng::Quat::euler(90, 0, 0));
    addPart(body, "Objective", meshes::cylinder(scope * 1.35f, 0.08f, 16), glass, {0, 0.13f, 0.24f},
            eng::Quat::euler(90, 0, 0));
    addPart(body, "Magazine", meshes::box({0.05f, 0.12f, 0.1f}), metal, {0, -0.08f, 0.06f});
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
    // A key light that rides with the camera and a fill from above, of their own, so the rifle reads
    // from every side whatever the menu's backdrop lights.
    auto& key = cameraObject.engine().createObject("ShowroomLight", &cameraObject.transform());
    key.transform().setLocalPosition({0.6f, 0.8f, 0});
    auto& light = key.AddComponent<eng::render::Light>();
    light.type = eng::render::LightType::Point;
    light.range = 8;
    light.intensity = 2.5f;
    if (eng::Transform* room = cameraObject.transform().parent()) {
        auto& top = cameraObject.engine().createObject("ShowroomFill", room);
        top.transform().setLocalPosition({0, 2.5f, 0});
        auto& fill = top.AddComponent<eng::render::Light>();
        fill.type = eng::render::LightType::Point;
        fill.range = 6;
        fill.intensity = 1.5f;
    }
}

void addMenuBackdrop(eng::Engine& e) {
    auto& layer = ui::canvas(e, "BackdropCanvas", -10);
    ui::image(layer, "MenuBackdrop", ui::fill(), "menu_bg", ui::color::white).raycastTarget = false;
}

}  // namespace game::content
