#pragma once
// The twelve sniper weapons of the weapon panel: names, prices and the ratings drawn on each one's
// properties picture. Weapon 0 is owned from the start; the dearest costs about ten missions' pay.
#include <array>
#include <string>

namespace game::content {

struct WeaponSpec {
    const char* name;
    int price;
    // Ratings 0 to 100 shown on the properties picture.
    int damage, range, zoom, stability;
};

inline constexpr std::array<WeaponSpec, 12> kWeapons{{
    {"SCOUT M1", 0, 35, 40, 30, 70},
    {"RANGER 308", 500, 42, 48, 40, 65},
    {"FALCON SR", 1000, 48, 52, 45, 62},
    {"VIPER X2", 1500, 55, 55, 50, 60},
    {"NOMAD 7", 2000, 58, 62, 55, 58},
    {"TALON LR", 2500, 62, 70, 60, 55},
    {"HAWKEYE 50", 3000, 68, 72, 70, 52},
    {"MARAUDER", 4000, 72, 75, 72, 60},
    {"TEMPEST", 5000, 78, 80, 78, 58},
    {"SENTINEL", 6500, 84, 84, 82, 64},
    {"WARDEN AX", 8000, 90, 90, 88, 68},
    {"TITAN .50", 10000, 100, 96, 95, 72},
}};

// The name of weapon i's properties picture: "weapon_props/" + the ratings, which the window draws
// as four bars.
std::string propertiesSprite(int i);

}  // namespace game::content
