#include "content/LevelBuild.h"

#include <fmt/format.h>

#include <map>

#include "content/LevelHazards.h"
#include "content/LevelScenery.h"
#include "content/Streets.h"
#include "enemies/AIShoot.h"
#include "enemies/BulletFly.h"
#include "enemies/EnemyRigs.h"
#include "enemies/pathobject.h"
#include "media/sound/Sounds.h"
#include "mission/EnemyHealth.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/scenery/Aircraft.h"

namespace game::content {

using eng::GameObject;
using eng::Vec3;
using eng::render::Color;
namespace meshes = eng::render::meshes;

namespace {

constexpr const char* kEnemyBullet = "Bullets/EnemyBullet";

GameObject& child(GameObject& parent, std::string name, Vec3 local = {}) {
    auto& go = parent.engine().createObject(std::move(name), &parent.transform());
    go.transform().setLocalPosition(local);
    return go;
}

eng::anim::Animator& animator(GameObject& go, std::string controller, std::string entry) {
    return go.AddComponent<eng::anim::Animator>([&](eng::anim::Animator& a) {
        a.controllerName = std::move(controller);
        a.entryState = std::move(entry);
        a.states = {{"idle", 1.f, true, ""},       {"walk", 1.f, true, ""},    {"Running", 0.7f, true, ""},
                    {"hit", 0.35f, false, "idle"}, {"death", 0.8f, false, ""}, {"celebrate", 1.2f, true, ""}};
    });
}

void kinematicBody(GameObject& go) {
    go.AddComponent<eng::physics::Rigidbody>([](eng::physics::Rigidbody& rb) {
        rb.isKinematic = true;
        rb.useGravity = false;
    });
}

std::vector<eng::ObjRef> waypoints(GameObject& holder, const std::string& owner,
                                   const std::vector<Vec3>& pts) {
    std::vector<eng::ObjRef> out;
    int i = 0;
    for (Vec3 p : pts) {
        auto& w = holder.engine().createObject(fmt::format("{}_point{}", owner, i++), &holder.transform());
        w.transform().setPosition(p);
        out.push_back(&w);
    }
    return out;
}

// Clothing by side and mode, picked so that a figure's outline stands apart from its ground at a
// distance. On snow everything is darker than the snow (grey-green parkas over dark trousers, the
// helmets in white covers, the patrols in slate). On the city's grey streets at dusk the soldiers
// wear light khaki over near-black trousers and vests and the patrols near-black, both tones well
// off the asphalt. In the new city at night, on dark streets under lamps, the soldiers wear pale sand
// and the patrols light grey jackets, over dark trousers. The special targets (the ones who run for
// it, the bomb carriers) wear hooded jackets in strong colours that stand out from all of them.
struct Outfit {
    Color shirt, trousers, vest, headwear;
};
constexpr Outfit kSoldiers[] = {
    {{0.34f, 0.38f, 0.32f}, {0.2f, 0.21f, 0.19f}, {0.2f, 0.22f, 0.17f}, {0.72f, 0.74f, 0.74f}},
    {{0.5f, 0.53f, 0.36f}, {0.13f, 0.13f, 0.11f}, {0.12f, 0.13f, 0.1f}, {0.4f, 0.42f, 0.3f}},
    {{0.74f, 0.7f, 0.54f}, {0.12f, 0.12f, 0.11f}, {0.14f, 0.15f, 0.12f}, {0.62f, 0.58f, 0.44f}},
};
constexpr Outfit kPatrols[] = {
    {{0.3f, 0.33f, 0.38f}, {0.16f, 0.17f, 0.18f}, {0.2f, 0.21f, 0.18f}, {0.1f, 0.1f, 0.11f}},
    {{0.09f, 0.1f, 0.13f}, {0.07f, 0.07f, 0.09f}, {0, 0, 0, 0}, {0.05f, 0.05f, 0.07f}},
    {{0.64f, 0.66f, 0.7f}, {0.08f, 0.08f, 0.1f}, {0, 0, 0, 0}, {0.06f, 0.06f, 0.08f}},
};

eng::render::PersonLook enemyLook(int mode, const EnemySpec& s) {
    using eng::render::Headgear;
    eng::render::PersonLook l;
    l.name = "Figure";
    l.gloves = {0.1f, 0.1f, 0.09f};
    const size_t m = static_cast<size_t>(std::clamp(mode, 1, 3) - 1);
    if (s.running || s.bomb) {
        l.shirt = s.bomb ? Color{0.8f, 0.45f, 0.12f} : Color{0.72f, 0.14f, 0.1f};
        l.trousers = {0.1f, 0.11f, 0.16f};
        l.headgear = Headgear::Hood;
        l.headwear = l.shirt * 0.8f;
        l.headwear.a = 1;
        l.gloves = {};
        return l;
    }
    const bool patrol = s.kind == "enemyWalkFiring" || s.kind == "enemyIdleFiring3";
    const Outfit& o = patrol ? kPatrols[m] : kSoldiers[m];
    l.shirt = o.shirt;
    l.trousers = o.trousers;
    l.vest = o.vest;
    l.headwear = o.headwear;
    l.headgear = !patrol ? Headgear::Helmet : mode == 1 ? Headgear::Beanie : Headgear::Cap;
    return l;
}

eng::render::PersonLook civilianLook(int n) {
    static const Color kCoats[] = {
        {0.2f, 0.35f, 0.7f}, {0.75f, 0.6f, 0.2f}, {0.62f, 0.2f, 0.25f}, {0.25f, 0.55f, 0.4f}};
    static const Color kHair[] = {{0.12f, 0.08f, 0.05f}, {0.5f, 0.35f, 0.15f}, {0.05f, 0.05f, 0.05f}};
    eng::render::PersonLook l;
    l.name = "Figure";
    l.shirt = kCoats[n % 4];
    l.trousers = n % 3 ? Color{0.2f, 0.22f, 0.32f} : Color{0.35f, 0.32f, 0.28f};
    l.hair = kHair[n % 3];
    l.boots = {0.2f, 0.15f, 0.1f};
    return l;
}

// A machine that is itself the target (a missile, a drone): one hit box that any hit destroys.
void addMachineHitbox(GameObject& boxes, const std::string& form) {
    auto& body = child(boxes, "BodyHit");
    body.AddComponent<eng::physics::BoxCollider>([&](eng::physics::BoxCollider& b) {
        b.size = form == "missile" ? Vec3{0.8f, 0.8f, 5.f} : Vec3{0.8f, 0.35f, 0.8f};
        b.center = form == "missile" ? Vec3{0, 0, 0.5f} : Vec3{};
    });
    body.AddComponent<eng::ballistics::Hitbox>([](eng::ballistics::Hitbox& h) {
        h.part = eng::ballistics::BodyPart::Body;
        h.damageMultiplier = 10;
    });
}

// A person with the child layout the mission expects: 0 hit boxes, 1 the body (its animator names
// the kind; its fourth child is the rifle shown at the alert in the city modes), 2 the legs'
// animator, 3 the gun's muzzle. The figure is posed from the two animators and holds the rifle;
// the hit boxes, the muzzle flash and the muzzle stay on it. Riders take a seat on what they ride
// (`pos` and `yaw` are then on it), and a seated one sits whatever its kind. A machine that is
// itself the target (a missile, a drone: `form`) has the same children, but no figure and one hit
// box that any hit destroys.
GameObject& person(eng::Engine& e, GameObject& parent, const std::string& name, const std::string& kind,
                   Vec3 pos, float yaw, const eng::render::PersonLook& look, bool seated = false,
                   const std::string& form = {}) {
    auto& root = e.createObject(name, &parent.transform());
    root.tag = "Enemy";
    root.transform().setLocalPosition(pos);
    root.transform().setLocalRotation(eng::Quat::euler(0, yaw, 0));
    auto& boxes = child(root, "Hitboxes");
    auto& body = child(root, "Body");
    auto& bodyAnim = animator(body, kind, "idle");
    if (!form.empty()) {
        eng::scenery::AircraftStyle a;
        a.type = form == "missile" ? eng::scenery::AircraftType::Missile : eng::scenery::AircraftType::Drone;
        a.body = eng::scenery::defaultAircraftColor(a.type);
        a.solid = false;
        eng::scenery::buildAircraft(e, a, &body.transform());
        child(body, "Muzzleflash");
        child(body, "Holster");
        child(body, "Rifle");
        animator(child(root, "Legs"), "legs", "idle");
        child(root, "ShootPoint");
        addMachineHitbox(boxes, form);
        return root;
    }
    eng::render::PersonLook l = look;
    l.armed = false;  // the rifle is the body's own child, shown and hidden by the mission
    GameObject& figure = eng::render::buildPerson(e, l, &body.transform());
    auto& flash = child(body, "Muzzleflash");
    eng::render::addMesh(flash, meshes::sphere(0.1f, 8, 6), Color{1.f, 0.8f, 0.3f},
                         eng::render::ShaderKind::Additive);
    child(body, "Holster");
    auto& rifle = child(body, "Rifle");
    using eng::render::SurfaceKind;
    auto gunPart = [&](const char* name, eng::Vec3 size, Color c, eng::Vec3 at, SurfaceKind kind) {
        eng::render::addPart(rifle, name, meshes::box(size), c, at)
            .GetComponent<eng::render::MeshRenderer>()
            ->sharedMaterial()
            ->setSurface(kind);
    };
    gunPart("Barrel", {0.05f, 0.08f, 0.95f}, Color{0.1f, 0.1f, 0.11f}, {}, SurfaceKind::Metal);
    gunPart("Stock", {0.06f, 0.14f, 0.26f}, Color{0.22f, 0.17f, 0.1f}, {0, -0.035f, -0.55f},
            SurfaceKind::Wood);
    gunPart("Magazine", {0.04f, 0.14f, 0.07f}, Color{0.1f, 0.1f, 0.11f}, {0, -0.1f, -0.05f},
            SurfaceKind::Metal);
    auto& legsAnim = animator(child(root, "Legs"), "legs", "idle");
    // Bullets leave on the line the gun turns along, in front of the chest (where the aimed rifle's
    // muzzle is), so they fly at the target rather than beside it.
    const bool kneels = seated || kind.find("Sit") != std::string::npos;
    child(root, "ShootPoint", {0, kneels ? 1.05f : 1.45f, 0.8f});
    auto& rig = enemies::animateFigure(
        root, figure,
        {.body = &bodyAnim, .legs = &legsAnim, .weapon = &rifle, .muzzle = &flash, .height = l.height});
    rig.seated = seated;
    enemies::addFigureHitboxes(boxes, rig);
    return root;
}

// What a person wears, by the name the level data gives it: the clothes and the head; an empty or
// unknown name keeps `look`.
void dress(eng::render::PersonLook& look, const std::string& outfit) {
    using eng::render::Headgear;
    struct Outfit {
        const char* name;
        Color shirt, trousers;
        Headgear head;
    };
    static const Outfit kOutfits[] = {
        {"suit", {0.1f, 0.1f, 0.12f}, {0.08f, 0.08f, 0.1f}, Headgear::Hair},
        {"police", {0.12f, 0.18f, 0.42f}, {0.08f, 0.1f, 0.22f}, Headgear::Cap},
        {"prisoner", {0.92f, 0.45f, 0.1f}, {0.9f, 0.42f, 0.1f}, Headgear::Hair},
        {"worker", {0.95f, 0.8f, 0.1f}, {0.2f, 0.25f, 0.45f}, Headgear::Helmet},
        {"robber", {0.15f, 0.15f, 0.15f}, {0.25f, 0.25f, 0.3f}, Headgear::Beanie},
        {"girl", {0.85f, 0.35f, 0.55f}, {0.3f, 0.3f, 0.5f}, Headgear::Hair},
        {"army", {0.3f, 0.34f, 0.22f}, {0.26f, 0.28f, 0.2f}, Headgear::Helmet},
        {"hacker", {0.2f, 0.22f, 0.25f}, {0.12f, 0.14f, 0.2f}, Headgear::Hood},
        {"mafia", {0.92f, 0.92f, 0.9f}, {0.9f, 0.9f, 0.88f}, Headgear::Hair},
    };
    for (const Outfit& o : kOutfits)
        if (outfit == o.name) {
            look.shirt = o.shirt;
            look.trousers = o.trousers;
            look.vest = {0, 0, 0, 0};
            look.headgear = o.head;
            look.headwear = o.head == Headgear::Helmet && outfit == "worker" ? Color{0.95f, 0.75f, 0.1f}
                            : o.head == Headgear::Cap                        ? Color{0.08f, 0.1f, 0.22f}
                                                                             : o.shirt;
        }
}

// What a person carries, kept on the joint it is carried by (so it kneels, turns and falls with
// them); a paraglider's canopy flies over its pilot.
void equip(GameObject& root, const std::string& carry) {
    using eng::anim::Joint;
    if (carry.empty()) return;
    auto* rig = root.GetComponent<eng::anim::FigureAnimator>();
    GameObject& body = root.transform().child(1)->gameObject();
    const float s = rig ? rig->height / 1.8f : 1.f;
    auto carried = [&](const char* name, eng::render::MeshPtr mesh, Color c, Joint joint, Vec3 offset,
                       eng::Quat turn = {}) {
        GameObject& part = eng::render::addPart(body, name, std::move(mesh), c, {}, turn);
        if (rig) rig->attachments.push_back({&part, joint, offset});
    };
    if (carry == "backpack") {
        carried("Backpack", meshes::box(Vec3{0.34f, 0.45f, 0.2f} * s), {0.3f, 0.28f, 0.2f}, Joint::Spine,
                {0, 0.22f, -0.2f});
    } else if (carry == "briefcase" || carry == "redBriefcase") {
        carried("Briefcase", meshes::box(Vec3{0.1f, 0.32f, 0.42f} * s),
                carry == "redBriefcase" ? Color{0.85f, 0.08f, 0.06f} : Color{0.12f, 0.1f, 0.08f},
                Joint::RightForearm, {0, -0.38f, 0});
    } else if (carry == "bag" || carry == "money") {
        carried(carry == "bag" ? "Bag" : "MoneyBag", meshes::box(Vec3{0.16f, 0.3f, 0.36f} * s),
                carry == "bag" ? Color{0.25f, 0.4f, 0.6f} : Color{0.35f, 0.5f, 0.25f}, Joint::LeftForearm,
                {0, -0.36f, 0});
    } else if (carry == "hat") {
        carried("HatBrim", meshes::cylinder(0.22f * s, 0.03f * s, 14), {0.55f, 0.38f, 0.2f}, Joint::Neck,
                {0, eng::anim::figure::kHeadCentre + 0.1f, 0});
        carried("HatCrown", meshes::cylinder(0.12f * s, 0.14f * s, 12), {0.5f, 0.34f, 0.18f}, Joint::Neck,
                {0, eng::anim::figure::kHeadCentre + 0.17f, 0});
    } else if (carry == "launcher") {
        carried("Launcher", meshes::cylinder(0.09f * s, 1.3f * s, 12), {0.22f, 0.26f, 0.2f}, Joint::Spine,
                {0.2f, 0.42f, 0.15f}, eng::Quat::euler(90, 0, 0));
    } else if (carry == "paraglider") {
        eng::scenery::AircraftStyle a;
        a.type = eng::scenery::AircraftType::Paraglider;
        a.wing = Color{0.85f, 0.25f, 0.12f};
        a.solid = false;
        eng::scenery::buildAircraft(root.engine(), a, &root.transform());
    }
}

void buildEnemy(eng::Engine& e, GameObject& level, GameObject& points, int mode, const EnemySpec& s,
                GameObject* aim) {
    eng::render::PersonLook look = enemyLook(mode, s);
    dress(look, s.outfit);
    GameObject& root = person(e, level, s.name, s.kind, s.pos, s.yaw, look, s.seated, s.form);
    equip(root, s.carry);
    // A machine flies its own way and falls when it is hit; someone on a route of their own (a man on
    // the run) goes it until shot.
    if (!s.form.empty() || !s.route.points.empty()) {
        RouteSpec route = s.route;
        route.driver = s.name;
        addRoute(root, route, !s.form.empty());
    }
    kinematicBody(root);
    eng::Transform* body = root.transform().child(1);
    // In the city the rifle comes out at the alert.
    if (mode != 1)
        if (eng::Transform* r = body->child(3)) r->gameObject().SetActive(false);
    if (s.bomb) {
        auto& bomb = child(root, "bomb", {0, 1.2f, -0.2f});
        eng::render::addMesh(bomb, meshes::box({0.35f, 0.45f, 0.2f}), Color{0.55f, 0.1f, 0.05f});
    }
    root.AddComponent<EnemyHealth>([&](EnemyHealth& h) { h.health = s.health; });
    root.AddComponent<AIShoot>([&](AIShoot& g) {
        g._ShootingDifficulty = static_cast<AIShoot::ShootingDifficulty>(std::clamp(s.gun.difficulty, 0, 2));
        g.shootPower = s.gun.power;
        g.shootFreq = s.gun.freq;
        g.cd = s.gun.freq * 0.5f;
        g.RotateSpeed = s.gun.rotate;
        g.range = s.gun.range;
        g.bulletTemplate = enemyBulletTemplate(e);
        g.shootPoint = &root.transform().child(3)->gameObject();
        g.muzzlefalsh = &body->child(1)->gameObject();
        g.target = aim;
    });
    if (!s.path.empty()) {
        auto& path = root.AddComponent<pathobject>([&](pathobject& p) {
            p.Movepoints = waypoints(points, s.name, s.path);
            p.speed = s.speed;
            p.isRunningEnemy = s.running;
        });
        if (s.running)
            path.setEnabled(false);
        else if (auto* legs = root.transform().child(2)->gameObject().GetComponent<eng::anim::Animator>())
            legs->entryState = "walk";
    }
    root.AddComponent<eng::minimap::MinimapMarker>().setEnabled(false);
}

void buildCivilian(eng::Engine& e, GameObject& level, GameObject& points, const WalkerSpec& s, int n) {
    eng::render::PersonLook look = civilianLook(n);
    dress(look, s.outfit);
    GameObject& root = person(e, level, "public", "civilianWalk", s.pos, s.yaw, look, s.seated);
    equip(root, s.carry);
    kinematicBody(root);
    if (eng::Transform* r = root.transform().child(1)->child(3)) r->gameObject().SetActive(false);
    root.AddComponent<EnemyHealth>();
    if (!s.path.empty()) {
        root.AddComponent<pathobject>([&](pathobject& p) {
            p.Movepoints = waypoints(points, fmt::format("public{}", n), s.path);
            p.speed = s.speed;
        });
        if (auto* legs = root.transform().child(2)->gameObject().GetComponent<eng::anim::Animator>())
            legs->entryState = "walk";
    }
}

void buildBomb(eng::Engine& e, GameObject& level, Vec3 pos) {
    auto& bomb = e.createObject("Bomb", &level.transform());
    bomb.transform().setPosition(pos);
    auto& barrel = child(bomb, "Barrel", {0, 0.5f, 0});
    eng::render::addMesh(barrel, meshes::cylinder(0.35f, 1.f), Color{0.7f, 0.12f, 0.08f})
        .sharedMaterial()
        ->setSurface(eng::render::SurfaceKind::Paint);
    barrel.AddComponent<eng::physics::CapsuleCollider>([](eng::physics::CapsuleCollider& c) {
        c.radius = 0.35f;
        c.height = 1.f;
    });
    barrel.AddComponent<eng::ballistics::Hitbox>();
    bomb.AddComponent<EnemyHealth>([](EnemyHealth& h) { h.health = 1; });
}

}  // namespace

const eng::ObjectTemplate* enemyBulletTemplate(eng::Engine& e) {
    if (!e.resources().contains(kEnemyBullet)) {
        // One mesh and one material for every bullet; the bullets themselves are pooled.
        auto mesh = meshes::sphere(0.05f, 8, 6);
        auto material =
            eng::render::makeMaterial(Color{1.f, 0.9f, 0.5f}, eng::render::ShaderKind::Unlit, "EnemyBullet");
        e.resources().add(kEnemyBullet, [mesh, material](eng::Engine& en) -> GameObject& {
            auto& b = en.createObject("EnemyBullet");
            eng::render::addSharedMesh(b, mesh, material);
            auto& tracer = en.createObject("Tracer", &b.transform());
            auto& line = tracer.AddComponent<eng::render::LineRenderer>([](eng::render::LineRenderer& l) {
                l.setPositionCount(2);
                l.setWidth(0.03f);
                l.setColor(Color{1.f, 0.85f, 0.4f, 0.8f});
            });
            line.setEnabled(false);
            // The report of the enemy's gun, heard as each bullet leaves it.
            b.AddComponent<eng::audio::AudioSource>([](eng::audio::AudioSource& a) {
                a.clip = &sounds::kEnemyShot;
                a.playOnAwake = true;
            });
            b.AddComponent<BulletFly>([&](BulletFly& f) {
                f.lineRend = &line;
                f.starrtPos = &b;
            });
            return b;
        });
    }
    return e.resources().load(kEnemyBullet);
}

void buildLevelContent(eng::Engine& e, GameObject& root, int mode, const LevelSpec& params) {
    GameObject* player = e.findWithTag("Player");
    GameObject* aim = nullptr;
    if (player)
        if (eng::Transform* t = player->transform().find("AimPoint")) aim = &t->gameObject();
    if (!aim) aim = player;
    auto& points = e.createObject("Waypoints", &root.transform());
    buildTerrain(e, root, params, mode);
    std::map<std::string, GameObject*> named;
    for (const auto& p : params.props) {
        if (drawnByStreets(p, mode)) continue;
        if (GameObject* go = buildScenery(e, root, p, mode); go && !p.name.empty()) named[p.name] = go;
    }
    // Riders sit on what they ride.
    auto seatOf = [&](const std::string& ride) -> GameObject& {
        if (ride.empty()) return root;
        auto it = named.find(ride);
        if (it != named.end()) return *it->second;
        eng::Log::error(fmt::format("level index {}: nothing named \"{}\" to ride", params.index, ride));
        return root;
    };
    for (const auto& s : params.enemies) buildEnemy(e, seatOf(s.ride), points, mode, s, aim);
    int n = 0;
    for (const auto& c : params.civilians) buildCivilian(e, seatOf(c.ride), points, c, n++);
    for (const auto& p : params.props)
        if (!p.name.empty() && !p.route.points.empty()) addRoute(*named[p.name], p.route, isAircraft(p.type));
    for (Vec3 b : params.bombs) buildBomb(e, root, b);
    buildHazards(e, root, mode, params);
    for (const auto& g : params.goals) {
        auto& goal = e.createObject("EscapePoint", &root.transform());
        goal.tag = "gameover";
        goal.transform().setPosition(g.pos + Vec3{0, g.size.y / 2, 0});
        goal.AddComponent<eng::physics::BoxCollider>([&](eng::physics::BoxCollider& b) {
            b.size = g.size;
            b.isTrigger = true;
        });
    }
    for (Vec3 a : params.arrows) {
        auto& arrow = e.createObject("TutorialArrow", &root.transform());
        arrow.tag = "arrow";
        arrow.transform().setPosition(a);
        eng::render::addPart(arrow, "Cone", meshes::cylinder(0.5f, 1.2f, 16, 0.f), Color{1.f, 0.85f, 0.1f},
                             {0, 0, 0}, eng::Quat::euler(180, 0, 0), eng::render::ShaderKind::Unlit);
    }
}

eng::GameObject& makeLevelRoot(eng::Engine& e, int mode, int index, eng::Transform* parent, bool active) {
    auto& root = e.createObject(fmt::format("Level{}", index + 1), parent);
    root.SetActive(active);
    root.AddComponent<LevelRoot>([&](LevelRoot& r) {
        r.mode = mode;
        r.index = index;
    });
    return root;
}

void LevelRoot::Awake() {
    if (built_) return;
    built_ = true;
    const LevelSpec* params = levelSpec(mode, index);
    if (!params) {
        eng::Log::error(fmt::format("no level data for mode {} level index {}", mode, index));
        return;
    }
    auto& e = gameObject().engine();
    auto batch = e.batch();
    buildLevelContent(e, gameObject(), mode, *params);
}

}  // namespace game::content
