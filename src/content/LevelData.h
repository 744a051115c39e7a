#pragma once
// The level data of the gameplay modes, read from assets/levels (one file per mode, one format for
// all): the player's spawn point, the enemies with their kinds, paths and guns, civilians, bombs,
// escape points, fuel barrels, soldiers that run for the vantage point over the ground, coins,
// scenery (its own, and what it hides or shows of the mode's shared environment), the cutscene's
// view and the time limit of timed levels.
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
};

struct WalkerSpec {
    eng::Vec3 pos{};
    float yaw = 0;
    std::vector<eng::Vec3> path;
    float speed = 1;
};

struct PropSpec {
    std::string type;  // tower, tree, building, wall, rock, car, truck, jeep
    eng::Vec3 pos{};
    float yaw = 0;
    eng::Vec3 size{1, 1, 1};
    int floors = 3;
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

}  // namespace game::content
