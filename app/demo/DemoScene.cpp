/*
 * Builds a fixed test scene in the caller's engine and draws a text panel over it. The sky, fog
 * and ambient light go into the current render settings, while the solid things become engine
 * objects placed by hand-picked coordinates. One object moves by itself: a small sphere circles
 * through its own component and leaves a trail behind it. The text panel is separate from the
 * scene's objects, so it appears only where the caller registers its draw function as a UI pass.
 */
#include "demo/DemoScene.h"

#include <cmath>

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Text.h"

namespace demo {

using namespace eng;
using namespace eng::render;

namespace {
// Moves its object round a circle, so that its trail has something to show.
class Circler : public Component {
  public:
    static constexpr std::string_view kTypeName = "Circler";
    Vec3 centre{};
    float radius = 2, speed = 2;
    // The place is worked out from the engine's total time rather than added up per frame, so it
    // does not drift with the frame rate. At speed 2 the angle grows by 2 radians a second, and a
    // full circle takes about 3.14 seconds.
    void Update() override {
        float t = float(gameObject().engine().time().time) * speed;
        transform().setPosition(centre + Vec3{std::cos(t) * radius, 0, std::sin(t) * radius});
    }
};
}  // namespace

DemoScene buildDemoScene(Engine& e) {
    // The demo's components: the render module's and its own.
    registerRenderTypes();
    registerTypes<Circler>();
    DemoScene s;
    s.horizon = {0.78f, 0.84f, 0.9f};
    s.zenith = {0.22f, 0.42f, 0.78f};
    s.ground = {0.36f, 0.46f, 0.26f};

    RenderSettingsData& rs = RenderSettings::current();
    rs.skybox = makeSkybox(s.horizon, s.zenith);
    rs.ambientLight = {0.45f, 0.47f, 0.52f};
    rs.ambientIntensity = 1;
    rs.fog = true;
    rs.fogMode = FogMode::ExponentialSquared;
    rs.fogDensity = 0.008f;
    // Fog and the lower sky share one colour, so distant ground fades into the horizon without a
    // visible edge.
    rs.fogColor = s.horizon;

    GameObject& camGo = e.createObject("Main Camera");
    camGo.tag = "MainCamera";
    camGo.transform().setPosition({0, 1.7f, -12});
    camGo.transform().setEulerAngles({6, 0, 0});
    // The result only borrows the camera: the pointer is good for as long as the engine keeps this
    // object.
    s.camera = &camGo.AddComponent<Camera>();
    s.camera->farClipPlane = 600;

    GameObject& sun = e.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.0f;
    light.color = {1, 0.96f, 0.88f};

    buildGround(e, 600, s.ground);

    BuildingLook bl;
    bl.floors = 5;
    GameObject& building = buildBuilding(e, bl);
    building.transform().setPosition({9, 0, 22});
    building.transform().setEulerAngles({0, -20, 0});

    VehicleLook truck;
    truck.kind = VehicleKind::Truck;
    truck.body = {0.2f, 0.3f, 0.55f};
    GameObject& t = buildVehicle(e, truck);
    t.transform().setPosition({-6, 0, 10});
    t.transform().setEulerAngles({0, 35, 0});

    VehicleLook car;
    GameObject& c = buildVehicle(e, car);
    c.transform().setPosition({3.5f, 0, 6});
    c.transform().setEulerAngles({0, -70, 0});

    PersonLook pl;
    pl.armed = true;
    GameObject& person = buildPerson(e, pl);
    person.transform().setPosition({-1, 0, 0});
    person.transform().setEulerAngles({0, 160, 0});

    for (int i = 0; i < 6; ++i) {
        GameObject& tree = buildTree(e);
        // The trees stand 7 apart from x = -18 to 17 and alternate between z = 45 and z = 51,
        // which makes two staggered rows.
        tree.transform().setPosition({-18.f + float(i) * 7.f, 0, 45.f + float(i % 2) * 6.f});
    }

    // A glass pane (transparent) and a fence panel (cutout) in front of the building.
    GameObject& glass = e.createObject("Glass");
    addMesh(glass, meshes::quad(3, 2), {0.5f, 0.8f, 1.f, 0.35f}, ShaderKind::Transparent);
    glass.transform().setPosition({2, 1.2f, 12});

    GameObject& fence = e.createObject("Fence");
    auto& fr = addMesh(fence, meshes::quad(4, 1.5f), {0.55f, 0.4f, 0.25f}, ShaderKind::Cutout);
    Image slats(16, 4, {255, 255, 255, 255});
    // Columns 3, 7, 11 and 15 become fully clear, leaving four slats, each three pixels wide.
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 4; ++y)
            if (x % 4 == 3) slats.setPixel(x, y, {255, 255, 255, 0});  // gaps between the slats
    auto tex = std::make_shared<Texture>(std::move(slats), "Slats");
    // Point filtering keeps the alpha steps hard; blending between pixels would smear the slat
    // edges in so small an image.
    tex->filter = FilterMode::Point;
    fr.sharedMaterial()->setMainTexture(tex);
    fence.transform().setPosition({-3.5f, 0.75f, 4});

    GameObject& laser = e.createObject("Laser");
    auto& line = laser.AddComponent<LineRenderer>();
    line.setPositions({{-0.7f, 1.4f, 0.3f}, {9, 6, 21}});
    line.setWidth(0.05f);
    line.startColor = {1, 0.1f, 0.1f, 0.9f};
    line.endColor = {1, 0.1f, 0.1f, 0.2f};
    line.setSharedMaterial(makeMaterial(Color::white(), ShaderKind::Additive, "Laser"));

    GameObject& comet = e.createObject("Comet");
    addMesh(comet, meshes::sphere(0.15f), {1, 0.8f, 0.2f}, ShaderKind::Unlit);
    auto& circ = comet.AddComponent<Circler>();
    circ.centre = {-4, 3, 4};
    // This is where Update puts the comet at time 0, so it starts on its circle instead of jumping
    // there.
    comet.transform().setPosition(circ.centre + Vec3{circ.radius, 0, 0});
    auto& trail = comet.AddComponent<TrailRenderer>();
    trail.time = 1.0f;
    trail.startWidth = 0.2f;
    trail.startColor = {1, 0.8f, 0.2f, 1};
    trail.endColor = {1, 0.3f, 0.1f, 0};

    // A HUD of UI widgets in the top-right corner: a kill counter over a health bar.
    GameObject& hud = e.createObject("HUD");
    hud.AddComponent<ui::Canvas>();
    auto corner = [&](const char* name, Vec2 offset, Vec2 size) -> GameObject& {
        GameObject& go = e.createObject(name, &hud.transform());
        auto& p = go.AddComponent<ui::RectPlacement>();
        // With both anchors and the pivot on the parent's top-right corner, the size is the
        // widget's full size and negative offsets move it left and down. HealthBack thus spans 20
        // to 240 in from the right edge and 64 to 82 below the top.
        p.anchorMin = p.anchorMax = p.pivot = {1, 1};
        p.anchoredPosition = offset;
        p.sizeDelta = size;
        return go;
    };
    auto& back = corner("HealthBack", {-20, -64}, {220, 18}).AddComponent<ui::Image>();
    back.color = {0.1f, 0.1f, 0.1f};
    back.alpha = 0.6f;
    // Offset by 2 more and smaller by 4 each way, the bar keeps an even border of 2 inside its
    // back.
    auto& health = corner("Health", {-22, -66}, {216, 14}).AddComponent<ui::Image>();
    health.color = {0.2f, 0.85f, 0.3f};
    health.type = ui::Image::Type::Filled;
    health.fillMethod = ui::Image::FillMethod::Horizontal;
    health.setFillAmount(0.7f);
    auto& kills = corner("Kills", {-20, -16}, {300, 40}).AddComponent<ui::Text>();
    kills.text = "ENEMIES 0/3";
    kills.fontSize = 28;
    kills.alignment = ui::Alignment::UpperRight;
    return s;
}

void drawDemoOverlay(Overlay& o, const OverlayFrame& f) {
    float h = float(f.height);
    o.fillRect({10, h - 96, 430, 86}, {0, 0, 0, 0.45f});
    TextStyle title;
    title.size = 30;
    o.text("Render demo", {20, h - 56, 410, 40}, title);
    TextStyle line;
    line.size = 20;
    line.color = {0.9f, 0.9f, 0.9f, 1};
    o.text("Shoot the <color=#00ffffff>Man with the rifle</color> near the truck", {20, h - 92, 410, 30},
           line);
}

}  // namespace demo
