/*
 * Turns the data of one prop or terrain patch into a model under the level. buildScenery looks the
 * prop's type up in the table of kinds(), calls the builder found there, then places and turns the
 * result and tags it with the table's surface material. The small builders above the table
 * translate a PropSpec into the look struct of the scenery kit; size, variant and colour mean
 * something different to each of them. Mode 1 is the snowy look, and an explicit colour usually
 * wins over it. addRoute is a separate step that needs the prop's riders in place, and the table
 * is the state that calls share.
 */
#include "content/LevelScenery.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <map>

#include "effects/Lightflicker.h"
#include "effects/MaterialType.h"
#include "enemies/ExplodingVehicle.h"
#include "mission/VehicleRoute.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/Meshes.h"
#include "platform/scenery/Aircraft.h"
#include "platform/scenery/Barriers.h"
#include "platform/scenery/Bridge.h"
#include "platform/scenery/Castle.h"
#include "platform/scenery/ModelBuilder.h"
#include "platform/scenery/RoofBuilding.h"
#include "platform/scenery/ShippingContainer.h"
#include "platform/scenery/Streets.h"
#include "platform/scenery/Structures.h"
#include "platform/scenery/Terrain.h"
#include "platform/scenery/Vehicles.h"
#include "platform/scenery/WatchTower.h"
#include "platform/scenery/Water.h"

namespace game::content {

using effects::MaterialTypeEnum;
using eng::GameObject;
using eng::Vec3;
using eng::render::Color;
using eng::render::SurfaceKind;
namespace sc = eng::scenery;
namespace meshes = eng::render::meshes;

namespace {

// The data's colour needs at least three components; with fewer, the kind's own colour is used. A
// fourth one is the alpha, so {0.5, 0.4, 0.3} gives an opaque colour with alpha 1.
Color colorOr(const PropSpec& p, Color fallback) {
    if (p.color.size() < 3) return fallback;
    return {p.color[0], p.color[1], p.color[2], p.color.size() > 3 ? p.color[3] : 1.f};
}

std::string nameOr(const PropSpec& p, const char* fallback) {
    return p.name.empty() ? fallback : p.name;
}

// Tags the finished model with what it is made of for impacts. This is apart from the SurfaceKind
// a builder may choose for its looks, so the two can differ.
void surfaceKind(GameObject& go, MaterialTypeEnum kind) {
    go.AddComponent<effects::MaterialType>([&](effects::MaterialType& m) { m.TypeOfMaterial = kind; });
}

// Two overlapping spheres, the smaller one lower and off to a side, break up the round outline. A
// radius of 0.5 makes each a unit ball, so its scale is its full extent. The main one is centred
// at 0.4 of the height and is 1.1 of it tall, which sinks its underside 0.15 of the height into
// the ground.
GameObject& rock(eng::Engine& e, const PropSpec& p, eng::Transform* parent) {
    sc::ModelBuilder m(e, nameOr(p, "Rock"), parent);
    const auto stone = m.surface("Stone", colorOr(p, {0.52f, 0.52f, 0.54f}), SurfaceKind::Rock);
    const Vec3 s = p.size;
    m.sphere(stone, 0.5f, {0, s.y * 0.4f, 0}, {s.x, s.y * 1.1f, s.z}, 7);
    m.sphere(stone, 0.5f, {s.x * 0.25f, s.y * 0.3f, -s.z * 0.2f}, {s.x * 0.6f, s.y * 0.8f, s.z * 0.6f}, 6);
    // The box is smaller than the stone, at 0.85 of its size, so that its corners don't stick out
    // far beyond the round shape.
    m.collider({s.x * 0.85f, s.y * 0.85f, s.z * 0.85f}, {0, s.y * 0.42f, 0});
    return m.build();
}

GameObject& tree(eng::Engine& e, const PropSpec& p, eng::Transform* parent, int mode) {
    eng::render::TreeLook t;
    t.height = p.size.y;
    // The winter leaves are set before colorOr reads t.leaves as its fallback, so a colour in the
    // data still wins in mode 1.
    if (mode == 1) t.leaves = Color{0.75f, 0.82f, 0.8f};
    t.leaves = colorOr(p, t.leaves);
    GameObject& go = eng::render::buildTree(e, t, parent);
    // The trunk's box is centred at half its own height and so stands on the ground. For a tree 10
    // high it runs from 0 to 4.5, and the crown's box from 2.5 to 8.5, which leaves no gap between
    // them.
    go.AddComponent<eng::physics::BoxCollider>([&](eng::physics::BoxCollider& b) {
        b.size = {0.5f, p.size.y * 0.45f, 0.5f};
        b.center = {0, p.size.y * 0.225f, 0};
    });
    // The crown stops shots too, as a box inside its cones.
    go.AddComponent<eng::physics::BoxCollider>([&](eng::physics::BoxCollider& b) {
        b.size = {p.size.y * 0.3f, p.size.y * 0.6f, p.size.y * 0.3f};
        b.center = {0, p.size.y * 0.55f, 0};
    });
    return go;
}

GameObject& building(eng::Engine& e, const PropSpec& p, eng::Transform* parent, int mode) {
    sc::RoofBuildingLook b;
    b.name = nameOr(p, "Building");
    b.width = p.size.x;
    b.depth = p.size.z;
    // At least one floor, because the floor height below is a division by this count.
    b.floors = std::max(1, p.floors);
    // The roof stands where the data says; the floors share the height.
    const float h = p.size.y > 1 ? p.size.y : static_cast<float>(b.floors) * 3.2f + 0.3f;
    // The 0.3 is the part of the height that is not shared among the floors. With three floors and
    // no usable size.y, h is 9.9 and each floor gets 3.2; with a size.y of 12.3 each gets 4.
    b.floorHeight = (h - 0.3f) / static_cast<float>(b.floors);
    const Color snowy{0.7f, 0.68f, 0.64f}, town{0.66f, 0.62f, 0.55f};
    b.walls = colorOr(p, mode == 1 ? snowy : town);
    // Brick, plaster or concrete by where it stands, so a street mixes them.
    const SurfaceKind walls[] = {SurfaceKind::Brick,   SurfaceKind::Plaster, SurfaceKind::Concrete,
                                 SurfaceKind::Plaster, SurfaceKind::Brick,   SurfaceKind::Concrete};
    // The position picks the wall, so a building looks the same each time the level is built, and
    // moving it may change its wall. At x 10, z -6 the sum is -8, fabs makes it 8, and 8 % 6 picks
    // entry 2, Concrete. Without fabs a negative sum could index before the array.
    b.wallSurface = walls[static_cast<int>(std::fabs(p.pos.x * 7.f + p.pos.z * 13.f)) % 6];
    b.roof = mode == 1 ? Color{0.88f, 0.9f, 0.93f} : b.roof;
    b.parapet = p.variant == "low" ? 0.5f : 0.9f;
    b.pitched = p.variant == "pitched";
    b.garageDoor = p.variant == "garage";
    // Comes after the flat roof's colour because it replaces it: a pitched roof is red tile brown,
    // or near white in mode 1.
    if (b.pitched) b.roof = mode == 1 ? Color{0.92f, 0.93f, 0.95f} : Color{0.45f, 0.22f, 0.16f};
    return sc::buildRoofBuilding(e, b, parent);
}

GameObject& vehicle(eng::Engine& e, const PropSpec& p, eng::Transform* parent, sc::VehicleType type) {
    sc::VehicleStyle v;
    v.type = type;
    v.name = p.name;
    v.body = colorOr(p, sc::defaultBodyColor(type));
    const bool police = p.variant == "police";
    // The police paint replaces the colour from the data too, so a police vehicle can't be
    // recoloured there.
    if (police) v.body = Color{0.92f, 0.93f, 0.95f};
    GameObject& go = sc::buildVehicleModel(e, v, parent);
    // A blast beside it (a shot fuel barrel) sets it off; bullets only strike its metal.
    go.AddComponent<ExplodingVehicle>();
    // The lights are plain parts on the finished model, at a fixed roof height: 1.58 for a car and
    // 2.3 for any other type. Each is 0.5 wide and sits 0.3 off the middle, which leaves a gap of
    // 0.1 between red and blue.
    if (police) {
        // A light bar on the roof, red and blue.
        const float roof = type == sc::VehicleType::Car ? 1.58f : 2.3f;
        eng::render::addPart(go, "LightRed", meshes::box({0.5f, 0.14f, 0.25f}), Color{0.9f, 0.1f, 0.1f},
                             {-0.3f, roof, -0.2f}, {}, eng::render::ShaderKind::Unlit);
        eng::render::addPart(go, "LightBlue", meshes::box({0.5f, 0.14f, 0.25f}), Color{0.1f, 0.25f, 0.95f},
                             {0.3f, roof, -0.2f}, {}, eng::render::ShaderKind::Unlit);
    }
    return go;
}

GameObject& aircraft(eng::Engine& e, const PropSpec& p, eng::Transform* parent, sc::AircraftType type) {
    sc::AircraftStyle a;
    a.type = type;
    a.name = p.name;
    a.body = sc::defaultAircraftColor(type);
    // On a glider or paraglider the wing is what one sees, so the data's colour goes there and the
    // body keeps its default. On the other types it colours the body.
    if (type == sc::AircraftType::Glider || type == sc::AircraftType::Paraglider)
        a.wing = colorOr(p, a.wing);
    else
        a.body = colorOr(p, a.body);
    // The moving parts turn unless the variant is "parked"; an empty variant counts as spinning.
    a.spinning = p.variant != "parked";
    return sc::buildAircraft(e, a, parent);
}

// Only size.x and size.y matter here, as length and height; size.z is not read.
GameObject& barrier(eng::Engine& e, const PropSpec& p, eng::Transform* parent, sc::BarrierType type,
                    Color c) {
    sc::BarrierLook b;
    b.type = type;
    b.name = p.name;
    b.length = p.size.x;
    b.height = p.size.y;
    b.razorWire = p.variant == "razor";
    b.color = colorOr(p, c);
    return sc::buildBarrier(e, b, parent);
}

GameObject& structure(eng::Engine& e, const PropSpec& p, eng::Transform* parent, sc::StructureType type,
                      Color c) {
    sc::StructureLook s;
    s.type = type;
    s.name = p.name;
    s.size = p.size;
    s.color = colorOr(p, c);
    return sc::buildStructure(e, s, parent);
}

GameObject& cover(eng::Engine& e, const PropSpec& p, eng::Transform* parent, sc::GroundType type, Color c,
                  int mode) {
    sc::GroundLook g;
    g.type = type;
    g.name = p.name;
    g.width = p.size.x;
    g.length = p.size.z;
    g.color = colorOr(p, c);
    g.pavements = p.variant != "bare";
    // A patch is made of what its colour says: tarmac, a concrete yard, sand, a snowy yard.
    if (type == sc::GroundType::Patch) {
        // The plain average of the channels stands for brightness. The test for red well above
        // blue comes first, so a dark brown is still Dirt. A grey of 0.3 becomes Asphalt, and a
        // grey of 0.8 is Snow in mode 1 but Concrete in other modes. A colour from the data
        // therefore changes the material as well as the tint.
        const float light = (g.color.r + g.color.g + g.color.b) / 3;
        g.surface = g.color.r - g.color.b > 0.15f ? SurfaceKind::Dirt
                    : light < 0.4f                ? SurfaceKind::Asphalt
                    : mode == 1 && light > 0.75f  ? SurfaceKind::Snow
                                                  : SurfaceKind::Concrete;
    }
    return sc::buildGroundCover(e, g, parent);
}

// A cable between two points, drawn as a thin bar (its object sits at the first point).
GameObject& zipline(eng::Engine& e, const PropSpec& p, eng::Transform* parent) {
    sc::ModelBuilder m(e, nameOr(p, "ZipLine"), parent);
    // With fewer than two points the object is built without a cable; points after the second are
    // ignored.
    if (p.points.size() >= 2) {
        const Vec3 a = p.points[0], b = p.points[1], d = b - a;
        // The bar is long in z, and lookRotation turns that axis along the cable. From (0, 10, 0)
        // to (0, 4, 8) it is 10 long with its middle at (0, 7, 4). The points are in the level's
        // coordinates while the object is moved to p.pos afterwards, so p.pos is taken off here. A
        // yaw would swing the cable away from its points.
        m.box(m.surface("Cable", Color{0.15f, 0.15f, 0.15f}, SurfaceKind::Metal),
              {0.04f, 0.04f, d.magnitude()}, (a + b) * 0.5f - p.pos, sc::Solid::No,
              eng::Quat::lookRotation(d.normalized()));
    }
    return m.build();
}

// A bomb chip on a wall: a small box with a red light that blinks.
GameObject& chip(eng::Engine& e, const PropSpec& p, eng::Transform* parent) {
    sc::ModelBuilder m(e, nameOr(p, "BombChip"), parent);
    m.box(m.surface("Case", Color{0.12f, 0.14f, 0.12f}, SurfaceKind::Plain), {0.3f, 0.2f, 0.08f}, {},
          sc::Solid::No);
    GameObject& root = m.build();
    // The case is 0.08 deep, so its face is at z -0.04. The lamp's centre lies just in front of
    // that at -0.05, which lets it stick out on the -z side; that side must face away from the
    // wall.
    auto& led =
        eng::render::addPart(root, "Led", eng::render::meshes::sphere(0.03f, 8, 6), Color{1.f, 0.1f, 0.05f},
                             {0.08f, 0.05f, -0.05f}, {}, eng::render::ShaderKind::Unlit);
    led.AddComponent<eng::render::Light>([](eng::render::Light& l) {
        l.type = eng::render::LightType::Point;
        l.color = Color{1.f, 0.15f, 0.1f};
        l.range = 2;
    });
    // Sits on the same object as the Light, and its range of 0.1 to 2 keeps the lamp from going
    // fully dark.
    led.AddComponent<effects::Lightflicker>([](effects::Lightflicker& f) {
        f.minFlickerIntensity = 0.1f;
        f.maxFlickerIntensity = 2.f;
    });
    return root;
}

// One row of the table: how to build the kind, and the material buildScenery tags it with
// afterwards. The last argument of build is the mode, which many kinds ignore.
struct Kind {
    std::function<GameObject&(eng::Engine&, const PropSpec&, eng::Transform*, int)> build;
    MaterialTypeEnum surface;
};

// The helpers veh, air, bar, str and gnd each make a builder for one type of a family. They
// capture the type and colour by value because the table outlives this call. Each lambda spells
// out its GameObject& return type, since a deduced one would drop the reference and return a copy.
const std::map<std::string, Kind, std::less<>>& kinds() {
    using T = eng::Transform*;
    using P = const PropSpec&;
    using E = eng::Engine&;
    auto veh = [](sc::VehicleType t) {
        return [t](E e, P p, T par, int) -> GameObject& { return vehicle(e, p, par, t); };
    };
    auto air = [](sc::AircraftType t) {
        return [t](E e, P p, T par, int) -> GameObject& { return aircraft(e, p, par, t); };
    };
    auto bar = [](sc::BarrierType t, Color c) {
        return [t, c](E e, P p, T par, int) -> GameObject& { return barrier(e, p, par, t, c); };
    };
    auto str = [](sc::StructureType t, Color c) {
        return [t, c](E e, P p, T par, int) -> GameObject& { return structure(e, p, par, t, c); };
    };
    auto gnd = [](sc::GroundType t, Color c) {
        return [t, c](E e, P p, T par, int mode) -> GameObject& { return cover(e, p, par, t, c, mode); };
    };
    // Static, so it is filled on the first call and then shared. A new kind needs a row here, and
    // a flying one must also be named in isAircraft.
    static const std::map<std::string, Kind, std::less<>> table = {
        {"tree",
         {[](E e, P p, T par, int mode) -> GameObject& { return tree(e, p, par, mode); },
          MaterialTypeEnum::Folliage}},
        {"rock",
         {[](E e, P p, T par, int) -> GameObject& { return rock(e, p, par); }, MaterialTypeEnum::Rock}},
        {"building",
         {[](E e, P p, T par, int mode) -> GameObject& { return building(e, p, par, mode); },
          MaterialTypeEnum::Concrete}},
        {"watchtower",
         {[](E e, P p, T par, int mode) -> GameObject& {
              sc::WatchTowerLook w;
              w.name = nameOr(p, "WatchTower");
              w.height = p.size.y;
              // The width is 1 less than the data's size.x, but never under 2.5: a size of 5 gives
              // 4, and a size of 3 gives 2.5.
              w.width = std::max(2.5f, p.size.x - 1.f);
              // The player's own: a low kerb and no roof, nothing in the way of a shot down or up.
              if (p.variant == "vantage") {
                  w.railing = 0.25f;
                  w.roof = false;
              }
              // Wood keeps its default colours only in mode 1, unless the variant is "steel";
              // otherwise the tower is grey. The Wood material tag stays the same either way.
              if (mode != 1 || p.variant == "steel") {
                  w.wood = Color{0.35f, 0.36f, 0.38f};
                  w.boards = Color{0.45f, 0.46f, 0.47f};
              }
              return sc::buildWatchTower(e, w, par);
          },
          MaterialTypeEnum::Wood}},
        {"container",
         {[](E e, P p, T par, int) -> GameObject& {
              sc::ContainerLook c;
              c.name = nameOr(p, "Container");
              // Only the length picks the model: over 8 it is the long container, otherwise the
              // short one. The size is not used to stretch it.
              c.long40 = p.size.z > 8;
              c.body = colorOr(p, c.body);
              return sc::buildContainer(e, c, par);
          },
          MaterialTypeEnum::Metall}},
        {"wall", {bar(sc::BarrierType::Wall, {0.6f, 0.58f, 0.55f}), MaterialTypeEnum::Concrete}},
        {"sandbags", {bar(sc::BarrierType::Sandbags, {0.62f, 0.56f, 0.42f}), MaterialTypeEnum::Dirt}},
        {"fence", {bar(sc::BarrierType::Fence, {0.5f, 0.5f, 0.5f}), MaterialTypeEnum::Metall}},
        {"roadBarrier",
         {bar(sc::BarrierType::RoadBarrier, {0.75f, 0.74f, 0.7f}), MaterialTypeEnum::Concrete}},
        {"tent", {str(sc::StructureType::Tent, {0.36f, 0.4f, 0.28f}), MaterialTypeEnum::Dirt}},
        {"crates", {str(sc::StructureType::Crates, {0.55f, 0.42f, 0.25f}), MaterialTypeEnum::Wood}},
        {"fuelTank", {str(sc::StructureType::FuelTank, {0.75f, 0.76f, 0.74f}), MaterialTypeEnum::Metall}},
        {"gantryCrane",
         {str(sc::StructureType::GantryCrane, {0.8f, 0.55f, 0.12f}), MaterialTypeEnum::Metall}},
        {"towerCrane", {str(sc::StructureType::TowerCrane, {0.85f, 0.7f, 0.1f}), MaterialTypeEnum::Metall}},
        {"hangar", {str(sc::StructureType::Hangar, {0.5f, 0.52f, 0.5f}), MaterialTypeEnum::Metall}},
        {"controlTower",
         {str(sc::StructureType::ControlTower, {0.75f, 0.74f, 0.72f}), MaterialTypeEnum::Concrete}},
        {"lampPost", {str(sc::StructureType::LampPost, {0.25f, 0.26f, 0.28f}), MaterialTypeEnum::Metall}},
        {"radar", {str(sc::StructureType::RadarDish, {0.45f, 0.47f, 0.4f}), MaterialTypeEnum::Metall}},
        {"scaffold", {str(sc::StructureType::Scaffold, {0.6f, 0.62f, 0.64f}), MaterialTypeEnum::Metall}},
        {"castle",
         {[](E e, P p, T par, int) -> GameObject& {
              sc::CastleLook c;
              c.name = nameOr(p, "Castle");
              c.width = p.size.x;
              c.depth = p.size.z;
              c.wallHeight = p.size.y;
              c.stone = colorOr(p, c.stone);
              return sc::buildCastle(e, c, par);
          },
          MaterialTypeEnum::Brick}},
        {"bridge",
         {[](E e, P p, T par, int) -> GameObject& {
              sc::BridgeLook b;
              b.name = nameOr(p, "Bridge");
              b.width = p.size.x;
              b.deckHeight = p.size.y;
              b.rampLength = p.variant == "flat" ? 0.f : 3.f * p.size.y;
              // size.z is the whole length, ramps included. With a deck 4 high and a length of 40,
              // each ramp takes 12 and the span gets 16. The length must be more than six times
              // the deck's height, or nothing is left for the span; a "flat" bridge has no ramps
              // and no such limit.
              b.span = p.size.z - 2 * b.rampLength;
              return sc::buildBridge(e, b, par);
          },
          MaterialTypeEnum::Concrete}},
        {"water",
         {[](E e, P p, T par, int) -> GameObject& {
              sc::WaterLook w;
              w.name = nameOr(p, "Water");
              w.width = p.size.x;
              w.length = p.size.z;
              w.banks = p.variant != "open";
              return sc::buildWater(e, w, par);
          },
          MaterialTypeEnum::Water}},
        {"road", {gnd(sc::GroundType::Road, {0.22f, 0.22f, 0.24f}), MaterialTypeEnum::Concrete}},
        {"parking", {gnd(sc::GroundType::Parking, {0.27f, 0.27f, 0.29f}), MaterialTypeEnum::Concrete}},
        {"patch", {gnd(sc::GroundType::Patch, {0.6f, 0.55f, 0.45f}), MaterialTypeEnum::Dirt}},
        {"tank", {veh(sc::VehicleType::Tank), MaterialTypeEnum::Metall}},
        {"truck", {veh(sc::VehicleType::Truck), MaterialTypeEnum::Metall}},
        {"coveredTruck", {veh(sc::VehicleType::CoveredTruck), MaterialTypeEnum::Metall}},
        {"jeep", {veh(sc::VehicleType::Jeep), MaterialTypeEnum::Metall}},
        {"car", {veh(sc::VehicleType::Car), MaterialTypeEnum::Metall}},
        {"bus", {veh(sc::VehicleType::Bus), MaterialTypeEnum::Metall}},
        {"bike", {veh(sc::VehicleType::Bike), MaterialTypeEnum::Metall}},
        {"boat", {veh(sc::VehicleType::Boat), MaterialTypeEnum::Wood}},
        {"helicopter", {air(sc::AircraftType::Helicopter), MaterialTypeEnum::Metall}},
        {"drone", {air(sc::AircraftType::Drone), MaterialTypeEnum::Metall}},
        {"glider", {air(sc::AircraftType::Glider), MaterialTypeEnum::Metall}},
        {"paraglider", {air(sc::AircraftType::Paraglider), MaterialTypeEnum::Metall}},
        {"missile", {air(sc::AircraftType::Missile), MaterialTypeEnum::Metall}},
        {"jet", {air(sc::AircraftType::Jet), MaterialTypeEnum::Metall}},
        {"zipline",
         {[](E e, P p, T par, int) -> GameObject& { return zipline(e, p, par); }, MaterialTypeEnum::Metall}},
        {"chip",
         {[](E e, P p, T par, int) -> GameObject& { return chip(e, p, par); }, MaterialTypeEnum::Metall}},
    };
    return table;
}

}  // namespace

// Must list the same kinds the table builds with air; the two are not tied together by the code.
bool isAircraft(const std::string& type) {
    return type == "helicopter" || type == "drone" || type == "glider" || type == "paraglider" ||
           type == "missile" || type == "jet";
}

GameObject* buildScenery(eng::Engine& e, GameObject& level, const PropSpec& p, int mode) {
    const auto& table = kinds();
    auto it = table.find(p.type);
    if (it == table.end()) {
        eng::Log::error(fmt::format("unknown scenery kind \"{}\"", p.type));
        // The caller must be ready for null; one misspelt type costs that prop and not the level.
        return nullptr;
    }
    GameObject& go = it->second.build(e, p, &level.transform(), mode);
    // Placed after building, so the builders can work around their own origin. The data turns a
    // prop about the vertical axis only.
    go.transform().setPosition(p.pos);
    go.transform().setRotation(eng::Quat::euler(0, p.yaw, 0));
    surfaceKind(go, it->second.surface);
    return &go;
}

// Adds nothing when there is neither a way to go nor a driver. A route needs both points and a
// speed above zero to count as a way.
void addRoute(GameObject& prop, const RouteSpec& route, bool flying) {
    // Without a way to go it still stops (or falls) when its driver dies.
    if ((route.points.empty() || route.speed <= 0) && route.driver.empty()) return;
    prop.AddComponent<VehicleRoute>([&](VehicleRoute& r) {
        r.points = route.points;
        r.speed = route.speed;
        // Any word other than "once" and "loop", an empty one included, means going back and
        // forth.
        r.loop = route.loop == "once"   ? VehicleRoute::Loop::Once
                 : route.loop == "loop" ? VehicleRoute::Loop::Loop
                                        : VehicleRoute::Loop::PingPong;
        r.waitForPlay = route.waitForPlay;
        r.flying = flying;
        // The prop's own name is tried first, then its children. A name found in neither place
        // leaves the driver as the component had it, so riders must be attached before this call.
        if (route.driver == prop.name)
            r.driver = &prop;
        else if (eng::Transform* d = prop.transform().find(route.driver))
            r.driver = &d->gameObject();
    });
}

void buildTerrain(eng::Engine& e, GameObject& level, const LevelSpec& params, int mode) {
    int n = 0;
    for (const TerrainSpec& t : params.terrain) {
        sc::TerrainLook look;
        // Counted from 1, so the patches are named Terrain1, Terrain2 and so on in the order of
        // the data.
        look.name = fmt::format("Terrain{}", ++n);
        look.centre = {t.x, t.z};
        look.size = t.size;
        look.cells = t.cells;
        look.solid = t.solid;
        for (const HillSpec& h : t.hills) look.hills.push_back({{h.x, h.z}, h.radius, h.height, h.plateau});
        // An empty look follows the mode, while a named one wins over it: "desert" stays sand in
        // mode 1. Any other name keeps the default look of the kit.
        if (t.look == "snow" || (t.look.empty() && mode == 1)) {
            look.ground = Color{0.9f, 0.92f, 0.95f};
            look.rock = Color{0.5f, 0.51f, 0.54f};
            look.rockSlope = 33;
            look.groundSurface = SurfaceKind::Snow;
        } else if (t.look == "desert") {
            look.ground = Color{0.78f, 0.66f, 0.46f};
            look.rock = Color{0.62f, 0.47f, 0.32f};
        }
        GameObject& go = sc::buildTerrain(e, look, &level.transform());
        surfaceKind(go, MaterialTypeEnum::Rock);
    }
}

}  // namespace game::content
