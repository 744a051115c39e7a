/*
 * Registers the builders of objects that are made on demand by resource name: the soldier
 * cutscenes and the city levels, twenty of each. Each entry is a function that builds its object
 * in the engine it is given. Names count from 1 while level indexes count from 0.
 */
#include <fmt/format.h>

#include "content/LevelBuild.h"
#include "content/LevelData.h"
#include "content/Scenes.h"
#include "enemies/EnemyRigs.h"
#include "platform/anim/Animator.h"
#include "platform/ballistics/SniperSoldier.h"
#include "platform/core/Engine.h"
#include "platform/render/Meshes.h"

namespace game {

namespace {

using eng::GameObject;
using eng::Vec3;

// A sniper of the opening cutscene, standing on the vantage point.
GameObject& soldier(eng::Engine& e, GameObject& parent, std::string name, Vec3 local,
                    eng::render::Color shirt) {
    eng::render::PersonLook look;
    look.name = std::move(name);
    look.shirt = shirt;
    look.armed = true;
    auto& s = eng::render::buildPerson(e, look, &parent.transform());
    s.transform().setLocalPosition(local);
    auto& anim = s.AddComponent<eng::anim::Animator>([](eng::anim::Animator& a) {
        a.controllerName = "sniperSoldier";
        // The reload plays once and leads on to "aim", so that state has to keep the name used
        // here.
        a.states = {{"idle", 1.f, true, ""}, {"crouch_reload", 2.5f, false, "aim"}, {"aim", 1.f, true, ""}};
    });
    enemies::animateFigure(s, s, {.body = &anim});
    return s;
}

// The soldier cutscene of a mode-3 level: the walking soldier, the side view and the variant.
GameObject& soldierCutscene(eng::Engine& e, int index) {
    // Index 0 gives "level1SoilderCutscene", matching the last part of the resource's name.
    auto& root = e.createObject(fmt::format("level{}SoilderCutscene", index + 1));
    // Without a spec for the level the root keeps its default place; with one, the soldiers' local
    // positions turn and move with the spawn.
    if (const content::LevelSpec* l = content::levelSpec(3, index)) {
        root.transform().setPosition(l->spawn);
        root.transform().setEulerAngles({0, l->spawnYaw, 0});
    }
    soldier(e, root, "WalkingSoldier", {1.5f, 0, 0}, {0.25f, 0.3f, 0.22f});
    auto& side = soldier(e, root, "SideSoldier", {0, 0, 0.5f}, {0.25f, 0.3f, 0.22f});
    side.AddComponent<eng::ballistics::SniperSoldier>();
    // The side and smoking soldiers start hidden, leaving the walking one as the first to be seen.
    side.SetActive(false);
    auto& variant = soldier(e, root, "SmokingSoldier", {0.5f, 0, 0.8f}, {0.3f, 0.28f, 0.2f});
    variant.SetActive(false);
    return root;
}

}  // namespace

void registerResources(eng::Engine& e) {
    auto& r = e.resources();
    for (int n = 1; n <= 20; ++n) {
        r.add(fmt::format("Cutscenes/level{}SoilderCutscene", n),
              [n](eng::Engine& en) -> GameObject& { return soldierCutscene(en, n - 1); });
        r.add(fmt::format("NewCityLevels/CityLevel_{}ready", n), [n](eng::Engine& en) -> GameObject& {
            return content::makeLevelRoot(en, 3, n - 1, nullptr, true);
        });
    }
    (void)content::enemyBulletTemplate(e);
}

}  // namespace game
