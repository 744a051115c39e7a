#pragma once
// The level data of the gameplay modes, read from assets/levels (one file per mode, one format for
// all): the player's spawn point, the enemies with their kinds, paths and guns, civilians, bombs,
// escape points, fuel barrels, soldiers that run for the vantage point over the ground, coins,
// scenery (its own, and what it hides or shows of the mode's shared environment), the cutscene's
// view and the time limit of timed levels. Scenery may move along a route (vehicles, aircraft,
// boats), and people may ride it: their position is then a seat on it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace game::content {

struct GunSpec {
    int difficulty = 0;  // Easy, Medium, Hard
    float power = 1.5f;
    float freq = 2.f;
    float rotate = 1.5f;
    float range = 150.f;
};

// A way a prop moves once play starts: from where it stands through `points` (world positions) at
// `speed`, then stopping there ("once"), coming back ("pingpong") or going round ("loop"). It stops
// (or, flying, comes down) when its `driver`, a rider named by its object name, dies.
struct RouteSpec {
    std::vector<eng::Vec3> points;
    float speed = 0;
    std::string loop = "pingpong";
    bool waitForPlay = true;
    std::string driver;
};

struct EnemySpec {
    std::string name;
    std::string kind;  // the body animator's controller
    eng::Vec3 pos{};
    float yaw = 0;
    float health = 100;
    GunSpec gun;
    std::vector<eng::Vec3> path;
    float speed = 1;
    bool running = false;  // waits for the run, then makes for its escape point
    bool bomb = false;     // carries a bomb
    std::string ride;      // the prop it rides ("pos" and "yaw" are then on that prop)
    bool seated = false;   // sits (a driver, a pilot, a hostage), whatever its kind
    std::string outfit;    // what it wears: "", "suit", "police", "prisoner", "worker", ...
    std::string carry;     // what it carries: "", "backpack", "briefcase", "bag", "hat", ...
    std::string form;      // "": a person; "missile" or "drone": the enemy is that machine
    RouteSpec route;       // its own way (a missile's flight, a man on the run)
};

struct WalkerSpec {
    eng::Vec3 pos{};
    float yaw = 0;
    std::vector<eng::Vec3> path;
    float speed = 1;
    std::string ride;
    bool seated = false;
    std::string outfit;
    std::string carry;
};

struct PropSpec {
    std::string type;  // see LevelScenery.h for the kinds
    std::string name;  // how riders and routes name it; empty: the type's own name
    eng::Vec3 pos{};
    float yaw = 0;
    eng::Vec3 size{1, 1, 1};  // the footprint box: width (x), height, depth (z)
    int floors = 3;
    std::vector<float> color;       // r, g, b; empty: the kind's own colour
    std::vector<eng::Vec3> points;  // a cable's ends, a wall's corners
    std::string variant;            // a kind's variant ("covered", "razor", "long", ...)
    RouteSpec route;
};

// Hills of a terrain patch (see eng::scenery::Hill) and the patch they rise on.
struct HillSpec {
    float x = 0, z = 0, radius = 50, height = 20, plateau = 0;
};
struct TerrainSpec {
    float x = 0, z = 0, size = 400;
    int cells = 64;
    std::string look = "grass";  // grass, snow, desert
    bool solid = true;           // false: drawn only, on the horizon
    std::vector<HillSpec> hills;
};

// A soldier that runs over the ground for `goal` (the foot of the vantage point) once play starts;
// reaching it fails the mission.
struct ChaserSpec {
    eng::Vec3 pos{};
    float speed = 2;
};

struct BoxSpec {
    eng::Vec3 pos{};
    eng::Vec3 size{1, 1, 1};
};

struct LevelSpec {
    int index = 0;
    std::string shows;  // what the level is meant to show, in a sentence
    eng::Vec3 spawn{};
    float spawnYaw = 0;
    float yawMin = 0, yawMax = 0;
    eng::Vec3 flyFrom{}, flyTo{}, flyLook{};
    float timeLimit = 0;  // seconds; 0: untimed
    std::vector<EnemySpec> enemies;
    std::vector<WalkerSpec> civilians;
    std::vector<eng::Vec3> bombs;
    std::vector<BoxSpec> goals;
    std::vector<eng::Vec3> arrows;
    std::vector<PropSpec> props;
    std::vector<eng::Vec3> barrels;  // where each fuel barrel stands (its base)
    std::vector<ChaserSpec> chasers;
    BoxSpec chaseGoal;                     // the trigger the chasers make for; only with chasers
    std::vector<eng::Vec3> coins;          // coins to pick up
    std::vector<std::string> hideScenery;  // objects of the shared environment this level hides
    std::vector<std::string> showScenery;  // and shows
    std::vector<TerrainSpec> terrain;
    std::vector<eng::Vec3> trafficLane;  // where the street traffic drives (two ends), if anywhere
};

struct ModeLevels {
    int mode = 0;
    std::string scene;
    std::vector<LevelSpec> levels;
    std::string error;  // why the file could not be read; empty when it was
};

// The folder of the game's data: $SNIPER_ASSETS, else the source tree's assets folder.
std::filesystem::path assetsDir();
// The levels of a mode (1 to 3), read on first use and kept.
const ModeLevels& levelsOf(int mode);
// Reads one file (tools and tests).
ModeLevels readLevels(const std::filesystem::path& file);
const LevelSpec* levelSpec(int mode, int index);
// The prop named `name` in a level, or null.
const PropSpec* findProp(const LevelSpec& level, const std::string& name);
// Where someone stands at the start, in the world: a rider's seat taken through what it rides.
eng::Vec3 startPosition(const LevelSpec& level, eng::Vec3 pos, const std::string& ride);

}  // namespace game::content
