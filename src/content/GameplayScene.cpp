/*
 * Builds the scene of a gameplay mode: weapons and player rig, world, cutscene cameras, and the
 * links between the ballistics package and the game's aiming and enemy code. buildGameplayScene
 * reads the current level from the saved progress, looks up its data and passes a Scene through
 * the build steps, which store what they make in the GameController's fields. The level data may
 * be null; the steps then place things around the origin. The order of the steps matters, because
 * objects wake in the order they were made and later steps look up what earlier ones stored.
 */
#include <fmt/format.h>

#include "content/GameplayParts.h"
#include "content/LevelBuild.h"
#include "content/PlayerRigs.h"
#include "content/SceneBehaviours.h"
#include "content/SceneLighting.h"
#include "content/SceneSounds.h"
#include "content/SceneVisuals.h"
#include "content/Scenes.h"
#include "content/ScreenViews.h"
#include "content/Streets.h"
#include "content/Weapons.h"
#include "enemies/Health.h"
#include "enemies/ShotRecord.h"
#include "mission/GameManagerBullet.h"
#include "mission/VehicleRoute.h"
#include "platform/audio/AudioSource.h"
#include "platform/ballistics/BulletTimeCamera.h"
#include "platform/ballistics/SniperControls.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/ballistics/SniperScope.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "platform/scenery/Aircraft.h"
#include "platform/scenery/Vehicles.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/tween/TweenPath.h"
#include "player/ScopeState.h"
#include "player/WeaponFit.h"
#include "state/Progress.h"

namespace game {

using eng::GameObject;
using eng::Vec3;
using eng::render::Color;
namespace meshes = eng::render::meshes;

namespace mission_scene {

namespace {

// Levels per mode: 30 in mode 1, 40 in mode 2 and 20 otherwise. The count sizes the level roots,
// the spawn points and the cutscene list, so a level index into them runs from 0 to the count less
// one.
int levelCount(int mode) {
    return mode == 1 ? 30 : mode == 2 ? 40 : 20;
}

// The position is in the parent's space, so a child of a placed and turned parent, such as the
// player's camera, follows it. Under a parent left at the origin, local and world positions are
// the same.
GameObject& child(GameObject& parent, std::string name, Vec3 local = {}) {
    auto& go = parent.engine().createObject(std::move(name), &parent.transform());
    go.transform().setLocalPosition(local);
    return go;
}

// Callers give depth 0 to the player's camera, 1 to the cutscene cameras and 10 to the bullet
// camera. The far plane of 1500 takes in the 900-wide ground and the helicopter's route, whose
// farthest point is about 520 from the spawn point.
eng::render::Camera& camera(GameObject& go, float fov, float depth = 0) {
    return go.AddComponent<eng::render::Camera>([&](eng::render::Camera& c) {
        c.fieldOfView = fov;
        c.depth = depth;
        c.farClipPlane = 1500;
    });
}

// The position is set first because lookAt turns the object from where it stands at that moment.
void place(GameObject& go, Vec3 at, Vec3 lookAt) {
    go.transform().setPosition(at);
    go.transform().lookAt(lookAt);
}

}  // namespace

// The index runs from 0 to 11 and picks the weapon's data, while the object's name counts from
// one: index 0 makes "Weapon1". The model is made of plain shapes along z, and the rifle component
// on its root gets its handling from the data.
GameObject& buildWeapon(eng::Engine& e, int i, eng::Transform* parent) {
    const auto& params = content::kWeapons.at(static_cast<size_t>(i));
    auto& w = e.createObject(fmt::format("Weapon{}", i + 1), parent);
    // Runs from 0 for the first weapon to 1 for the twelfth, so the models grow along the list:
    // the length goes from 0.9 to 1.25 and the barrel's radius from 0.018 to 0.028.
    const float t = static_cast<float>(i) / 11.f;
    Color metal{0.12f + 0.1f * t, 0.12f, 0.13f};
    Color wood = i % 3 == 0   ? Color{0.4f, 0.25f, 0.12f}
                 : i % 3 == 1 ? Color{0.2f, 0.22f, 0.18f}
                              : Color{0.5f, 0.45f, 0.3f};
    const float length = 0.9f + 0.35f * t;
    using eng::render::SurfaceKind;
    // Relies on addPart having given the part a MeshRenderer, as the pointer is used without a
    // test.
    auto madeOf = [](GameObject& part, SurfaceKind k) {
        part.GetComponent<eng::render::MeshRenderer>()->sharedMaterial()->setSurface(k);
    };
    madeOf(eng::render::addPart(w, "Stock", meshes::box({0.07f, 0.12f, length * 0.45f}), wood,
                                {0, -0.02f, -length * 0.2f}),
           i % 3 == 0 ? SurfaceKind::Wood : SurfaceKind::Plain);
    madeOf(eng::render::addPart(w, "Barrel", meshes::cylinder(0.018f + 0.01f * t, length * 0.6f, 12), metal,
                                {0, 0.02f, length * 0.3f}, eng::Quat::euler(90, 0, 0)),
           SurfaceKind::Metal);
    madeOf(eng::render::addPart(w, "Scope", meshes::cylinder(0.03f, 0.32f, 12), Color{0.05f, 0.05f, 0.06f},
                                {0, 0.09f, 0.05f}, eng::Quat::euler(90, 0, 0)),
           SurfaceKind::Metal);
    // The barrel is 0.6 of the length long and centred at 0.3 of it, so it ends at 0.6; the flash
    // at 0.62 sits just past its mouth. For a length of 0.9 that is 0.558 against 0.54.
    auto& flash = child(w, "Muzzleflash", {0, 0.02f, length * 0.62f});
    eng::render::addMesh(flash, meshes::sphere(0.06f, 8, 6), Color{1, 0.85f, 0.4f},
                         eng::render::ShaderKind::Additive);
    flash.SetActive(false);
    w.AddComponent<eng::ballistics::SniperRifle>([&](eng::ballistics::SniperRifle& r) {
        r.weaponName = params.name;
        // The panel's ratings, turned into the rifle's handling.
        r.damage = 70.f + static_cast<float>(params.damage);
        // A range of 50 gives a velocity of 580. A stability of 50 gives a fire interval of 1.05,
        // a reload of 1.8 and a recoil of 3.5, and these three stay above zero up to a stability
        // of 100. A zoom of 50 gives a magazine of 6.
        r.muzzleVelocity = 380.f + 4.f * static_cast<float>(params.range);
        r.fireInterval = 1.35f - 0.006f * static_cast<float>(params.stability);
        r.magazineSize = 4 + params.zoom / 25;
        r.reloadTime = 2.2f - 0.008f * static_cast<float>(params.stability);
        r.recoilPitch = 5.f - 0.03f * static_cast<float>(params.stability);
        r.muzzleFlash = &flash;
        // Tied by text to the object that buildGameplayScene names "_GameController"; renaming
        // that object means changing this entry too.
        r.fireMessages = {{"_GameController", "Play_shake_effect_before_last_enemy"}};
    });
    return w;
}

// Returns the weapons in index order, which becomes the order of the controller's weaponsArr.
// Without level data the player stays at the origin, unturned.
PlayerParts buildPlayer(eng::Engine& e, const content::LevelSpec* params) {
    auto& player = e.createObject("Player");
    player.tag = "Player";
    if (params) {
        player.transform().setPosition(params->spawn);
        player.transform().setEulerAngles({0, params->spawnYaw, 0});
    }
    // With a height of 2 and its centre at 1, the capsule reaches from the player's origin up to
    // 2, so the origin is at the feet. The camera at 1.6 and the aim point at 1.7 both lie inside
    // it.
    player.AddComponent<eng::physics::CapsuleCollider>([](eng::physics::CapsuleCollider& c) {
        c.radius = 0.6f;
        c.height = 2.f;
        c.center = {0, 1.f, 0};
    });
    auto& health = player.AddComponent<Health>();
    child(player, "AimPoint", {0, 1.7f, 0});
    auto& cam = child(player, "playercam", {0, 1.6f, 0});
    auto& lens = camera(cam, 60);
    cam.AddComponent<eng::audio::AudioListener>();
    auto& holder = child(cam, "WeaponHolder", {0.13f, -0.22f, 0.42f});
    holder.transform().setLocalScale({0.7f, 0.7f, 0.7f});
    holder.AddComponent<WeaponFit>();
    std::vector<eng::ObjRef> weapons;
    for (int i = 0; i < 12; ++i) {
        auto& w = buildWeapon(e, i, &holder.transform());
        auto* rifle = w.GetComponent<eng::ballistics::SniperRifle>();
        // Aiming goes by the camera, not by the model, which hangs to the right of and below the
        // view. The camera is inside the player's own capsule, hence the player as the root to
        // ignore.
        rifle->aimFrom = &cam;
        rifle->ignoreRoot = &player;
        // The twelve models share the holder's origin and would overlap if shown together, so each
        // starts switched off.
        w.SetActive(false);
        weapons.push_back(&w);
    }
    cam.AddComponent<eng::ballistics::SniperScope>(
        [&](eng::ballistics::SniperScope& sc) { sc.camera = &lens; });
    player.AddComponent<eng::ballistics::SniperControls>();
    (void)health;
    return {&player, &cam, weapons};
}

// Makes the surroundings around the level's spawn point and hands the controller what it switches
// later. Mode 1 has snowy ground and no streets, parked cars or traffic; the other modes have
// concrete ground and all three.
void buildEnvironment(Scene& s) {
    auto& e = s.e;
    auto& gc = s.gc;
    auto& env = e.createObject("GP_Env");
    gc.GP_Env = &env;
    const bool snow = s.mode == 1;
    auto& ground = eng::render::buildGround(
        e, 900, snow ? Color{0.93f, 0.95f, 0.98f} : Color{0.5f, 0.5f, 0.49f}, &env.transform());
    if (auto* r = ground.GetComponent<eng::render::MeshRenderer>())
        r->sharedMaterial()->setSurface(snow ? eng::render::SurfaceKind::Snow
                                             : eng::render::SurfaceKind::Concrete);
    // The box is 1 thick and centred half a unit down, which puts its top at height 0.
    ground.AddComponent<eng::physics::BoxCollider>([](eng::physics::BoxCollider& b) {
        b.size = {900, 1, 900};
        b.center = {0, -0.5f, 0};
    });
    if (!snow) content::buildStreets(s, env);
    content::addSceneLighting(s, env);
    gc.SnowParticles = &child(env, "SnowParticles", {0, 25, 0});
    // A helicopter circling far off, over the country behind the fight.
    const eng::Vec3 spawn = s.params ? s.params->spawn : Vec3{};
    // A turn about the vertical axis only, so offsets multiplied by it are relative to the
    // player's starting view: z is ahead, x to the right, and heights are unchanged.
    const eng::Quat facing = eng::Quat::euler(0, s.params ? s.params->spawnYaw : 0.f, 0);
    eng::scenery::AircraftStyle heliLook;
    heliLook.name = "Helicopter";
    auto& heli = eng::scenery::buildAircraft(e, heliLook, &env.transform());
    // The start is a fourth corner besides the three route points, 260 to the left and 240 ahead.
    // The first leg crosses the view to the same distance on the right, and the later points lie
    // farther out, at 420 ahead.
    heli.transform().setPosition(spawn + facing * Vec3{-260, 70, 240});
    heli.AddComponent<VehicleRoute>([&](VehicleRoute& r) {
        for (Vec3 p : {Vec3{260, 70, 240}, Vec3{300, 80, 420}, Vec3{-300, 80, 420}})
            r.points.push_back(spawn + facing * p);
        r.speed = 18;
        r.loop = VehicleRoute::Loop::Loop;
        r.waitForPlay = false;
        r.flying = true;
        r.turnRate = 25;
    });
    gc.helicopter = &heli;

    const int count = levelCount(s.mode);
    // Mode 3 gets a bare parent and adds nothing to gc.Levels here, so code that indexes that list
    // must allow for the mode. The other modes get one root per level, in index order.
    if (s.mode == 3) {
        gc.levelsParent = &child(env, "LevelsParent");
    } else {
        auto& holder = child(env, "Levels");
        for (int i = 0; i < count; ++i)
            gc.Levels.push_back(&content::makeLevelRoot(e, s.mode, i, &holder.transform(), false));
    }
    auto& spawns = e.createObject("SpawnPoints");
    // A level without data still gets a spawn point, left at the origin, so that the list's index
    // stays equal to the level's.
    for (int i = 0; i < count; ++i) {
        auto& sp = child(spawns, fmt::format("Spawn{}", i + 1));
        if (const content::LevelSpec* l = content::levelSpec(s.mode, i)) {
            sp.transform().setPosition(l->spawn);
            sp.transform().setEulerAngles({0, l->spawnYaw, 0});
        }
        gc.Levels_SpawnPoints.push_back(&sp);
    }
    if (s.mode != 1) {
        // Parked cars behind the vantage point that some levels clear away, and the street traffic,
        // which drives the level's own street (or one behind the vantage point).
        auto& parked = child(env, "ParkedCars");
        for (int i = 0; i < 3; ++i) {
            eng::scenery::VehicleStyle look;
            look.body = i == 0   ? Color{0.15f, 0.3f, 0.6f}
                        : i == 1 ? Color{0.8f, 0.8f, 0.78f}
                                 : Color{0.6f, 0.1f, 0.1f};
            auto& car = eng::scenery::buildVehicleModel(e, look, &parked.transform());
            // The three cars stand at -7, 0 and 7 across the view and 22 behind the player.
            car.transform().setPosition(spawn + facing * Vec3{-7.f + 7.f * static_cast<float>(i), 0, -22});
            car.transform().setRotation(facing * eng::Quat::euler(0, 90, 0));
            gc.hideVehicles.push_back(&car);
        }
        gc.hideVehicles.push_back(nullptr);  // an empty entry is allowed
        auto& traffic = child(env, "Traffic_System");
        Vec3 from = spawn + facing * Vec3{-150, 0, -45}, to = spawn + facing * Vec3{150, 0, -45};
        if (s.params && s.params->trafficLane.size() >= 2) {
            from = s.params->trafficLane[0];
            to = s.params->trafficLane[1];
        }
        // The spawn point may be a raised vantage point, so the lane's ends are brought down to
        // ground level.
        from.y = to.y = 0;
        for (int i = 0; i < 3; ++i) {
            eng::scenery::VehicleStyle look;
            look.type = i == 1 ? eng::scenery::VehicleType::Bus : eng::scenery::VehicleType::Car;
            look.body = i == 0 ? Color{0.75f, 0.7f, 0.1f} : i == 1 ? look.body : Color{0.2f, 0.22f, 0.25f};
            auto& car = eng::scenery::buildVehicleModel(e, look, &traffic.transform());
            // Spreads the vehicles over the lane at 0.2, 0.5 and 0.8 of the way from its start.
            const float t = 0.2f + 0.3f * static_cast<float>(i);
            car.transform().setLocalPosition(from + (to - from) * t);
            car.AddComponent<eng::tween::TweenPath>([&](eng::tween::TweenPath& p) {
                // The middle vehicle heads for the lane's start and the other two for its end.
                // Ping-pong then takes each back over its own stretch, not the whole lane.
                p.points = {i % 2 ? from : to};
                // The distance left divided by a speed of 9. On a lane of 300 the first car has
                // 0.8 of it to go, 240, which takes about 26.7. The bus drives the other way, but
                // from the middle, where 1 - t is half the lane in both directions.
                p.duration = eng::distance(from, to) * (1 - t) / 9.f;
                p.loopType = eng::tween::LoopType::PingPong;
                p.loops = -1;
                p.orientToPath = true;
                p.autoPlay = true;
            });
        }
    }
    gc.Newplayer = &child(env, "Newplayer");
    gc.Newplayer.get()->SetActive(false);
}

void buildCameras(Scene& s) {
    auto& e = s.e;
    auto& gc = s.gc;
    Vec3 spawn = s.params ? s.params->spawn : Vec3{};
    const float yaw = s.params ? s.params->spawnYaw : 0.f;
    // Both directions come from the yaw alone and so lie level; heights are added separately along
    // the world's y axis.
    const Vec3 fwd = eng::Quat::euler(0, yaw, 0) * Vec3::forward();
    const Vec3 right = eng::Quat::euler(0, yaw, 0) * Vec3::right();

    // Its fly-over (moveCamera) comes with the scene behaviours.
    auto& flyover = e.createObject("level_cutscene_camera");
    camera(flyover, 55, 1);
    flyover.SetActive(false);
    gc.level_cutscene_camera = &flyover;

    // The mode-3 soldier cutscene plays on the vantage point.
    auto& soldierCam = e.createObject("soilderCam");
    camera(soldierCam, 50, 1);
    // Stands 6 ahead of the spawn point and looks back at it, so the view shows the front of
    // whoever stands there.
    place(soldierCam, spawn + fwd * 6.f + Vec3{0, 2.2f, 0}, spawn + Vec3{0, 1.2f, 0});
    soldierCam.SetActive(false);
    auto& sideCam = e.createObject("soilderSideCam");
    camera(sideCam, 45, 1);
    place(sideCam, spawn + right * 4.f + Vec3{0, 1.4f, 0}, spawn + Vec3{0, 1.f, 0});
    sideCam.SetActive(false);
    auto& smokeCam = e.createObject("smokingcam");
    camera(smokeCam, 40, 1);
    place(smokeCam, spawn + fwd * 2.5f + right * 1.5f + Vec3{0, 1.7f, 0}, spawn + Vec3{0, 1.6f, 0});
    smokeCam.SetActive(false);
    gc.soilderCam = &soldierCam;
    gc.soilderSideCam = &sideCam;
    gc.smokingcam = &smokeCam;

    auto& heliCuts = e.createObject("helicopterCutsceneObject");
    for (int i = 0; i < 3; ++i) {
        auto& h = child(heliCuts, fmt::format("HelicopterCutscene{}", i + 1));
        // The three helicopters hang side by side at -4, 0 and 4, 12 ahead and 6 up. They start
        // hidden, so that one can be shown by itself.
        h.transform().setPosition(spawn + fwd * 12.f + right * (4.f * static_cast<float>(i) - 4.f) +
                                  Vec3{0, 6, 0});
        eng::render::addPart(h, "Hull", meshes::box({2.f, 1.8f, 6.f}), Color{0.2f, 0.25f, 0.2f}, {});
        eng::render::addPart(h, "Soldier", meshes::capsule(0.3f, 1.7f), Color{0.3f, 0.3f, 0.25f},
                             {1.3f, -0.2f, 0});
        h.SetActive(false);
    }
    gc.helicopterCutsceneObject = &heliCuts;

    // Mode 1's scripted openings of levels 3, 13 and 24: a helicopter drop near the targets.
    gc.cutscenes.assign(static_cast<size_t>(levelCount(s.mode)), eng::ObjRef{});
    if (s.mode == 1)
        for (int i : {3, 13, 24}) {
            // The numbers are zero-based level indices, so index 3 makes "Cutscene4". The scene is
            // set at the level's first enemy, or 60 along z from the origin when the level has no
            // data or no enemies.
            const content::LevelSpec* l = content::levelSpec(1, i);
            auto& cut = e.createObject(fmt::format("Cutscene{}", i + 1));
            Vec3 at = l && !l->enemies.empty() ? l->enemies.front().pos : Vec3{0, 0, 60};
            auto& heli = child(cut, "Helicopter");
            heli.transform().setPosition(at + Vec3{0, 15, 0});
            eng::render::addPart(heli, "Hull", meshes::box({2.2f, 2.f, 7.f}), Color{0.3f, 0.32f, 0.3f}, {});
            for (int k = 0; k < 3; ++k) {
                auto& man = child(cut, fmt::format("Trooper{}", k + 1));
                man.transform().setPosition(at + Vec3{1.5f * static_cast<float>(k) - 1.5f, 0, 3});
                eng::render::addPart(man, "Figure", meshes::capsule(0.3f, 1.8f), Color{0.85f, 0.87f, 0.9f},
                                     {0, 0.9f, 0});
            }
            cut.SetActive(false);
            gc.cutscenes[static_cast<size_t>(i)] = &cut;
        }

    auto& bulletCam = e.createObject("BulletCam");
    camera(bulletCam, 50, 10);
    auto& bt = e.createObject("BulletTimeCamera");
    bt.AddComponent<eng::ballistics::BulletTimeCamera>(
        [&](eng::ballistics::BulletTimeCamera& c) { c.followCamera = &bulletCam; });
}

// The callbacks capture nothing and find the engine and its objects at each call, so they hold no
// pointer into a scene that has since been unloaded.
void bindPackages() {
    using namespace eng::ballistics;
    // What the aim controls read of the scope, the look input and bullet time.
    player::bindScope({
        .zoomLevel = [] { return SniperScope::zoomLevel; },
        .resetZoom =
            [](GameObject& o) {
                auto* sc = o.GetComponent<SniperScope>();
                // An object without a scope gets the current zoom level back, unchanged.
                return sc ? sc->ResetZoom() : SniperScope::zoomLevel;
            },
        .lookSensitivity = [] { return SniperScope::sensitivityMultiplier; },
        .lookInput = [] { return SniperControls::lookInput; },
        .ballisticsSystemExists =
            [] {
                eng::Engine* en = eng::Engine::currentOrNull();
                return en && en->findObjectOfType<SniperRifle>(true) != nullptr;
            },
        .bulletTimeRunning =
            [] {
                eng::Engine* en = eng::Engine::currentOrNull();
                return en && BulletTimeCamera::anyRunning(*en);
            },
    });
    // What the enemies' physics reactions read of the last bullet hit and the bullet-time camera.
    enemies::bindLastShot([]() -> std::optional<enemies::ShotRecord> {
        eng::Engine* en = eng::Engine::currentOrNull();
        const auto* w = en ? BallisticsWorld::find(*en) : nullptr;
        // The ballistics world only decides whether there is a hit to report; the body, point and
        // direction come from what GameManagerBullet saved. Without an engine, a world or a valid
        // hit there is no record.
        if (!w || !w->lastHit().valid) return std::nullopt;
        return enemies::ShotRecord{GameManagerBullet::Saved_Hit_Point.rigidbody,
                                   GameManagerBullet::Saved_Hit_Point.point,
                                   GameManagerBullet::Saved_Hit_Direction};
    });
    enemies::bindBulletTimeEffectName([](int i) {
        eng::Engine* en = eng::Engine::currentOrNull();
        auto* cam = en ? BulletTimeCamera::inScene(*en) : nullptr;
        return cam ? cam->effectName(i) : std::string();
    });
}

}  // namespace mission_scene

void buildGameplayScene(eng::Engine& e, int mode) {
    using namespace mission_scene;
    const int level = progress::level();
    const content::LevelSpec* params = content::levelSpec(mode, level);
    auto& root = e.createObject("_GameController");
    // The scene is built in one batch and wakes in the order it was made. The touch pad and the
    // player's aim rig wake before the controller, which switches the player's camera off for the
    // cutscene: the aim takes that camera when it wakes.
    eng::touchpad::TouchPad& pad = eng::touchpad::create(e, "TouchPad", eng::touchpad::gridLayout());
    PlayerParts pp = buildPlayer(e, params);
    // Takes the address of the static sensitivity, not its value at this moment, so the rigs can
    // read later changes.
    content::addPlayerRigs(e, &GameController::touchSensitivityValue);
    // Adding the component here fixes its place in the waking order. Its fields can still be
    // filled below, since the batch wakes after it is built.
    auto& gc = root.AddComponent<GameController>();
    // Lives on this function's stack, so a callback that outlasts the build must copy the pointers
    // it needs and not keep a reference to it.
    Scene s{e, mode, level, params, root, gc};
    s.player = pp.player;
    s.playercam = pp.camera;
    gc.player = pp.player;
    gc.playercam = pp.camera;
    gc.weaponsArr = pp.weapons;
    buildEnvironment(s);
    buildCameras(s);
    buildInterface(s);
    // Looks up the panels and the zoom slider through the controller and skips a piece whose
    // parent is absent, so running it before buildInterface would leave texts out without an
    // error.
    addFeedback(s);
    content::logScreenViews({{gc.MissionDiag.get(), "mission_briefing"},
                             {gc.gamePlayUI.get(), "mission"},
                             {gc.LevelComplete.get(), "level_complete"},
                             {gc.levelFailPanel.get(), "level_failed"},
                             {gc.pausePanel.get(), "pause"},
                             {gc.settingPanel.get(), "mission_settings"}});
    addSceneBehaviours(s);
    content::addGameplayVisuals(s);
    addMissionSounds(e);
    addButtonClicks(e, "Button Click");
    // Modes 2 and 3 start with the touch controls off; mode 1 leaves them as the pad was created.
    if (mode != 1) pad.SetControlsActive(false);
    bindPackages();
    (void)content::enemyBulletTemplate(e);
}

}  // namespace game
