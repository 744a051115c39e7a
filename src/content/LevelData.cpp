/*
 * Turns a mode's JSON level file into LevelSpec records and keeps them for the rest of the run. A
 * lookup goes from levelSpec through levelsOf, which reads the file on first use, to readLevels,
 * where level and the small helpers above it each convert one JSON object. An absent key takes a
 * default, while a value of the wrong type throws; readLevels catches that, so one bad value costs
 * the whole file. The pointers and references handed out point into the cache in levelsOf.
 */
#include "content/LevelData.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

#ifndef SNIPER_ASSETS_DIR
// Used only when the build defines no folder; being relative, it then depends on the working
// directory.
#define SNIPER_ASSETS_DIR "assets"
#endif

namespace game::content {

using nlohmann::json;

namespace {

eng::Vec3 vec(const json& j, eng::Vec3 def = {}) {
    // Callers pass a null json for an absent key, which ends here and gives the default. Three
    // elements that aren't numbers still throw.
    if (!j.is_array() || j.size() != 3) return def;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

std::vector<eng::Vec3> points(const json& j) {
    // A malformed point is kept as the origin, not skipped: [[1,0,2],[3,4]] gives (1,0,2) and
    // (0,0,0).
    std::vector<eng::Vec3> out;
    if (j.is_array())
        for (const auto& p : j) out.push_back(vec(p));
    return out;
}

// Needs a JSON object, since value() throws on null; callers therefore pass an empty object when
// there is no route. The result then has no points, which chaseGround takes to mean a prop that
// stands still.
RouteSpec route(const json& r) {
    RouteSpec out;
    out.points = points(r.value("points", json()));
    out.speed = r.value("speed", 0.f);
    out.loop = r.value("loop", "pingpong");
    out.waitForPlay = r.value("waitForPlay", true);
    out.driver = r.value("driver", "");
    return out;
}

// What enemies and civilians have alike: where they stand, their walk, what they ride, wear and carry.
template <class Person>
void person(const json& j, Person& p) {
    // Stored as written, even for a rider; startPosition turns a seat into a world position.
    p.pos = vec(j.value("pos", json()));
    p.yaw = j.value("yaw", 0.f);
    p.path = points(j.value("path", json()));
    p.speed = j.value("speed", 1.f);
    p.ride = j.value("ride", "");
    p.seated = j.value("seated", false);
    p.outfit = j.value("outfit", "");
    p.carry = j.value("carry", "");
}

EnemySpec enemy(const json& j) {
    EnemySpec e;
    e.name = j.value("name", "Enemy");
    e.kind = j.value("kind", "enemyIdleFiring");
    person(j, e);
    e.health = j.value("health", 100.f);
    // Without a gun entry the GunSpec defaults stay. The fallbacks below repeat those numbers for
    // a partly filled gun, so change both together.
    if (j.contains("gun")) {
        const json& g = j["gun"];
        e.gun.difficulty = g.value("difficulty", 0);
        e.gun.power = g.value("power", 1.5f);
        e.gun.freq = g.value("freq", 2.f);
        e.gun.rotate = g.value("rotate", 1.5f);
        e.gun.range = g.value("range", 150.f);
    }
    e.running = j.value("running", false);
    e.bomb = j.value("bomb", false);
    e.form = j.value("form", "");
    e.route = route(j.value("route", json::object()));
    return e;
}

WalkerSpec walker(const json& j) {
    WalkerSpec w;
    person(j, w);
    return w;
}

PropSpec prop(const json& p) {
    PropSpec ps;
    ps.type = p.value("type", "wall");
    ps.name = p.value("name", "");
    ps.pos = vec(p.value("pos", json()));
    ps.yaw = p.value("yaw", 0.f);
    ps.size = vec(p.value("size", json()), {1, 1, 1});
    ps.floors = p.value("floors", 3);
    ps.color = p.value("color", std::vector<float>{});
    ps.points = points(p.value("points", json()));
    ps.variant = p.value("variant", "");
    ps.route = route(p.value("route", json::object()));
    return ps;
}

TerrainSpec terrain(const json& t) {
    TerrainSpec ts;
    ts.x = t.value("x", 0.f);
    ts.z = t.value("z", 0.f);
    ts.size = t.value("size", 400.f);
    ts.cells = t.value("cells", 64);
    ts.look = t.value("look", "grass");
    ts.solid = t.value("solid", true);
    for (const auto& h : t.value("hills", json::array()))
        ts.hills.push_back({h.value("x", 0.f), h.value("z", 0.f), h.value("radius", 50.f),
                            h.value("height", 20.f), h.value("plateau", 0.f)});
    return ts;
}

LevelSpec level(const json& j) {
    LevelSpec l;
    l.index = j.value("index", 0);
    l.shows = j.value("shows", "");
    // value() returns a temporary, which this const reference keeps alive to the end of the
    // function.
    const json& s = j.value("spawn", json::object());
    l.spawn = vec(s.value("pos", json()));
    l.spawnYaw = s.value("yaw", 0.f);
    // Without exactly two limits, both yaw bounds stay 0.
    if (j.contains("limits") && j["limits"].size() == 2) {
        l.yawMin = j["limits"][0].get<float>();
        l.yawMax = j["limits"][1].get<float>();
    }
    if (j.contains("flyover")) {
        const json& f = j["flyover"];
        l.flyFrom = vec(f.value("from", json()));
        l.flyTo = vec(f.value("to", json()));
        l.flyLook = vec(f.value("look", json()));
    }
    l.timeLimit = j.value("time", 0.f);
    for (const auto& e : j.value("enemies", json::array())) l.enemies.push_back(enemy(e));
    for (const auto& c : j.value("civilians", json::array())) l.civilians.push_back(walker(c));
    // Each bomb is an object with a pos, unlike arrows, barrels and coins, which are bare
    // coordinate triples.
    for (const auto& b : j.value("bombs", json::array())) l.bombs.push_back(vec(b.value("pos", json())));
    for (const auto& g : j.value("goals", json::array()))
        l.goals.push_back({vec(g.value("pos", json())), vec(g.value("size", json()), {4, 3, 4})});
    l.arrows = points(j.value("arrows", json()));
    l.barrels = points(j.value("barrels", json()));
    for (const auto& c : j.value("chasers", json::array()))
        l.chasers.push_back({vec(c.value("pos", json())), c.value("speed", 2.f)});
    if (j.contains("chaseGoal")) {
        const json& g = j["chaseGoal"];
        // The pos is the foot of the box: buildHazards lifts the trigger by half its height, 1.5
        // for the default height of 3.
        l.chaseGoal = {vec(g.value("pos", json())), vec(g.value("size", json()), {5, 3, 5})};
    }
    l.coins = points(j.value("coins", json()));
    l.hideScenery = j.value("hideScenery", std::vector<std::string>{});
    l.showScenery = j.value("showScenery", std::vector<std::string>{});
    for (const auto& p : j.value("props", json::array())) l.props.push_back(prop(p));
    for (const auto& t : j.value("terrain", json::array())) l.terrain.push_back(terrain(t));
    l.trafficLane = points(j.value("traffic", json()));
    return l;
}

const char* fileOf(int mode) {
    // Any mode other than 1 or 2 reads the third file.
    return mode == 1 ? "snow.json" : mode == 2 ? "city.json" : "newcity.json";
}

}  // namespace

std::filesystem::path assetsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("SNIPER_ASSETS"); env && *env) return env;
    return SNIPER_ASSETS_DIR;
}

ModeLevels readLevels(const std::filesystem::path& file) {
    ModeLevels out;
    std::ifstream in(file);
    if (!in) {
        out.error = fmt::format("cannot read the level file {}", file.string());
        return out;
    }
    try {
        json j = json::parse(in);
        out.mode = j.value("mode", 0);
        out.scene = j.value("scene", "");
        for (const auto& l : j.value("levels", json::array())) out.levels.push_back(level(l));
    } catch (const std::exception& ex) {
        // Levels converted before the exception are dropped, so a caller gets all of them or none,
        // with error telling which.
        out.levels.clear();
        out.error = fmt::format("the level file {} is not valid: {}", file.string(), ex.what());
    }
    return out;
}

const ModeLevels& levelsOf(int mode) {
    // Map entries don't move when other modes are added, so earlier references and LevelSpec
    // pointers stay valid.
    static std::map<int, ModeLevels> cache;
    auto it = cache.find(mode);
    if (it != cache.end()) return it->second;
    ModeLevels m = readLevels(assetsDir() / "levels" / fileOf(mode));
    if (!m.error.empty()) eng::Log::error(m.error);
    // A failed read is cached too: its error is logged once per mode and the file isn't tried
    // again.
    return cache.emplace(mode, std::move(m)).first->second;
}

const LevelSpec* levelSpec(int mode, int index) {
    const ModeLevels& m = levelsOf(mode);
    // Matches the index stored in the data, not the position in the file; with duplicates the
    // first wins.
    for (const auto& l : m.levels)
        if (l.index == index) return &l;
    return nullptr;
}

// An empty name never matches, although props may be unnamed; startPosition relies on this for
// people who ride nothing.
const PropSpec* findProp(const LevelSpec& level, const std::string& name) {
    for (const auto& p : level.props)
        if (!name.empty() && p.name == name) return &p;
    return nullptr;
}

eng::Vec3 startPosition(const LevelSpec& level, eng::Vec3 pos, const std::string& ride) {
    const PropSpec* p = findProp(level, ride);
    // The seat is turned by the prop's yaw, then moved to it: seat (0,1,2) on a prop at (10,0,5)
    // with yaw 180 gives (10,1,3). With no such prop, pos is already a world position.
    return p ? p->pos + eng::Quat::euler(0, p->yaw, 0) * pos : pos;
}

}  // namespace game::content
