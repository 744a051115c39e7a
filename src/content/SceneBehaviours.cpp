#include "content/SceneBehaviours.h"

#include <fmt/format.h>

#include <cmath>

#include "content/GameplayParts.h"
#include "mission/CoinsCollection.h"
#include "mission/SaveEvent.h"
#include "mission/activate_cars.h"
#include "mission/disableMuzzle.h"
#include "mission/environment_manager.h"
#include "mission/hidefadeeffect.h"
#include "mission/moveCamera.h"
#include "mission/playEffect.h"
#include "mission/playstarsound.h"
#include "mission/smokingscript.h"
#include "platform/audio/AudioSource.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"

namespace game::mission_scene {

using eng::GameObject;
using eng::Vec3;

namespace {

// The cutscene lasts this long in every mode before the mission dialog shows.
constexpr float kFlyoverSeconds = 4.f;

int levelCount(int mode) {
    return mode == 1 ? 30 : mode == 2 ? 40 : 20;
}

float headingOf(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * eng::kRad2Deg;
}

// The fly-over camera moves from each level's start point (looking at the fight) to its end point
// behind the tower. In mode 3 it also turns to the heading its table gives the level; that heading
// is taken in the frame of a parent turned so that the turn ends facing this level's fight.
void flyover(Scene& s) {
    GameObject* cam = s.gc.level_cutscene_camera.get();
    if (!cam) return;
    auto& e = s.e;
    auto& points = e.createObject("FlyoverPoints");
    std::vector<eng::ObjRef> from, to;
    for (int i = 0; i < levelCount(s.mode); ++i) {
        const content::LevelSpec* l = content::levelSpec(s.mode, i);
        auto& a = e.createObject(fmt::format("FlyFrom{}", i + 1), &points.transform());
        auto& b = e.createObject(fmt::format("FlyTo{}", i + 1), &points.transform());
        if (l) {
            a.transform().setPosition(l->flyFrom);
            a.transform().lookAt(l->flyLook);
            b.transform().setPosition(l->flyTo);
        }
        from.push_back(&a);
        to.push_back(&b);
    }
    auto& mc = cam->AddComponent<moveCamera>([&](moveCamera& m) {
        m.initialPoint = from;
        m.ReachPoint = to;
        m.movespeed = kFlyoverSeconds;
        m.isPlayThisAnim = true;  // it turns only in mode 3
    });
    if (s.mode != 3 || !s.params) return;
    if (auto t = moveCamera::modeThreeTurn(s.level)) {
        auto& rig = e.createObject("FlyoverRig");
        const float want = headingOf(s.params->flyTo, s.params->flyLook);
        rig.transform().setEulerAngles({0, want - t->heading, 0});
        cam->transform().setParent(&rig.transform());
    } else {
        mc.rotationValue = headingOf(s.params->flyTo, s.params->flyLook);
        mc.animationTime = kFlyoverSeconds;
    }
}

// One analytics event per mission as its cutscene starts (the mission details come on with it).
void cutsceneEvent(Scene& s) {
    if (GameObject* details = s.gc.mission_details.get())
        details->AddComponent<SaveEvent>().Eventname =
            fmt::format("cutscene_mode_{}_level_{}", s.mode, s.level + 1);
}

// The rifles' muzzle flashes: the first one shows briefly in the snow and not at all in the city.
void muzzleFlashes(Scene& s) {
    for (const auto& w : s.gc.weaponsArr)
        if (GameObject* weapon = w.get())
            if (auto* rifle = weapon->GetComponent<eng::ballistics::SniperRifle>())
                if (GameObject* flash = rifle->muzzleFlash.get()) flash->AddComponent<disableMuzzle>();
}

// Coins of the level, where the player's collider reaches them (on the tower top).
void coins(Scene& s) {
    if (!s.params) return;
    GameObject* env = s.gc.GP_Env.get();
    int n = 0;
    for (Vec3 p : s.params->coins) {
        auto& coin = s.e.createObject(fmt::format("Coin{}", ++n), env ? &env->transform() : nullptr);
        coin.transform().setPosition(p);
        eng::render::addPart(coin, "Face", eng::render::meshes::cylinder(0.3f, 0.06f, 20),
                             eng::render::Color{1.f, 0.8f, 0.15f}, {}, eng::Quat::euler(90, 0, 0));
        coin.AddComponent<eng::physics::SphereCollider>([](eng::physics::SphereCollider& c) {
            c.radius = 0.5f;
            c.isTrigger = true;
        });
        coin.AddComponent<eng::physics::Rigidbody>([](eng::physics::Rigidbody& rb) {
            rb.isKinematic = true;
            rb.useGravity = false;
        });
        coin.AddComponent<CoinsCollection>();
    }
}

// The shared environment objects (children of "GP_Env") each level hides or shows, by name.
void sceneryPerLevel(Scene& s) {
    GameObject* env = s.gc.GP_Env.get();
    if (!env) return;
    auto named = [&](const std::string& name) -> eng::ObjRef {
        eng::Transform* t = env->transform().find(name);
        return t ? &t->gameObject() : nullptr;
    };
    std::vector<hideObject> levels;
    bool any = false;
    for (int i = 0; i < levelCount(s.mode); ++i) {
        hideObject h;
        if (const content::LevelSpec* l = content::levelSpec(s.mode, i)) {
            for (const auto& n : l->hideScenery) h.objectsToHide.push_back(named(n));
            for (const auto& n : l->showScenery) h.objectsToShow.push_back(named(n));
        }
        any = any || !h.objectsToHide.empty() || !h.objectsToShow.empty();
        levels.push_back(std::move(h));
    }
    if (any) env->AddComponent<environment_manager>().TotalLevels = std::move(levels);
}

// The street traffic's vehicles come and go with it.
void traffic(Scene& s) {
    GameObject* env = s.gc.GP_Env.get();
    eng::Transform* t = env ? env->transform().find("Traffic_System") : nullptr;
    if (!t) return;
    std::vector<eng::ObjRef> cars;
    for (int i = 0; i < t->childCount(); ++i) cars.push_back(&t->child(i)->gameObject());
    t->gameObject().AddComponent<activate_cars>().cars = std::move(cars);
}

// The fade of the mode-3 soldier cutscene is a short dip: it hides itself again.
void cutsceneFade(Scene& s) {
    if (GameObject* fade = s.gc.fadeoutObject.get()) fade->AddComponent<hidefadeeffect>();
}

// A puff of smoke: a slow grey plume rising from its object, played when the object comes on.
GameObject& smokePuff(eng::Engine& e, const std::string& name, Vec3 at) {
    auto& puff = e.createObject(name);
    puff.transform().setPosition(at);
    puff.transform().setEulerAngles({-90, 0, 0});  // the plume leaves along +z: upwards
    puff.AddComponent<eng::render::ParticleSystem>([](eng::render::ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startLifetime = 2.5f;
        p.main.startSpeed = 0.35f;
        p.main.startSize = 0.25f;
        p.main.startColor = eng::render::Color{0.75f, 0.75f, 0.78f, 0.45f};
        p.main.maxParticles = 40;
        p.main.simulationSpace = eng::render::SimulationSpace::World;
        p.emission.rateOverTime = 8;
        p.shape.radius = 0.03f;
        p.shape.angle = 12;
    });
    puff.AddComponent<eng::render::ParticleSystemRenderer>();
    puff.AddComponent<playEffect>();
    puff.SetActive(false);
    return puff;
}

// The smoking shot of mode 3: the soldier's smoke, one puff and then a second, on its camera's
// first showing.
void soldierSmoke(Scene& s) {
    GameObject* cam = s.gc.smokingcam.get();
    if (s.mode != 3 || !cam || !s.params) return;
    const eng::Quat turn = eng::Quat::euler(0, s.params->spawnYaw, 0);
    const Vec3 mouth = s.params->spawn + Vec3{0, 1.62f, 0} + turn * Vec3{0, 0, 0.2f};
    auto& first = smokePuff(s.e, "SoldierSmoke1", mouth);
    auto& second = smokePuff(s.e, "SoldierSmoke2", mouth + Vec3{0, 0.15f, 0});
    cam->AddComponent<smokingscript>().particleobjects = {&first, &second};
}

// The completion panel's stars chime as they come on.
void starChime(Scene& s) {
    static const eng::audio::AudioClip kStarChime{"star_chime", 1.2f};
    GameObject* stars = s.gc.levelcomplete_stars.get();
    if (!stars) return;
    auto& src = stars->AddComponent<eng::audio::AudioSource>([](eng::audio::AudioSource& a) {
        a.clip = &kStarChime;
        a.playOnAwake = false;
    });
    stars->AddComponent<playstarsound>().starmp3 = &src;
}

}  // namespace

void addSceneBehaviours(Scene& s) {
    flyover(s);
    cutsceneEvent(s);
    muzzleFlashes(s);
    coins(s);
    sceneryPerLevel(s);
    traffic(s);
    cutsceneFade(s);
    soldierSmoke(s);
    starChime(s);
}

}  // namespace game::mission_scene
