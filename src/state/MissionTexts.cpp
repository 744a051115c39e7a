/*
 * Holds the mission description texts as compile-time tables, one per mode, and hands them out as
 * read-only views. Callers take a span over a whole table and check the level against its size
 * themselves, while the level list's variant takes an index, checks it and returns one text. That
 * variant has no full table of its own: it tries a short list of replacements, then falls back to
 * the mission's text. Position in a table is the 0-based level index, so the order of entries
 * matters. The views point at static data and stay valid until the program ends.
 */
#include "state/MissionTexts.h"

#include <array>
#include <cstddef>

namespace game::mission_texts {
namespace {

using namespace std::string_view_literals;

// One replacement for the level list: the kCity index it stands in for and the text shown instead.
// The index is an int like the caller's level number, so the two compare without a cast. The view
// points at a string literal, so the struct owns nothing and can sit in a constexpr array.
struct TextOverride {
    int index;
    std::string_view text;
};

// The texts are content: keep them exactly as they are, spacing included
// (double spaces, trailing spaces) and the colour tags.
constexpr std::array<std::string_view, 30> kSnow{
    "Find the Enemies near the tank and vehicle"sv,
    "Explore the area and kill the enemies."sv,
    "Kill the enemies on the roof of Container and on tower"sv,
    "Kill the enemies Before they reach the helicopter"sv,
    "Enemies are planning secret mission , Find Enemies near the mountains and kill them all"sv,
    "Rescue the hostages from the base by killing enemies"sv,
    "Kill the army driver carrying guns and explosives on back of truck"sv,
    "Explore the area. Find & kill the enemies."sv,
    "Find & kill the enemies Near the river."sv,
    "Find & destroy all the enemies from tower"sv,
    "Enemies are loaded with weapons ,Find the Enemies near the tank and vehicle"sv,
    "Explore the area and kill the enemies."sv,
    "Kill the enemies standing on the tower"sv,
    "Kill the enemies Before they reach the army truck"sv,
    "Enemies are planning secret mission , Kill them all before they caught you"sv,
    "Release your friends from the base by killing enemies"sv,
    "Kill the Enemies before they damage other air base"sv,
    "Explore the area. Find & kill the enemies."sv,
    "Dangerous ! Enemies caught you,kill them all."sv,
    "Find & destroy all the enemies from tower"sv,
    "Find the Enemies near the tank and vehicle"sv,
    "Explore the area and kill the enemies."sv,
    "Kill the enemies standing on the tower"sv,
    "Kill the enemies Before they kill you"sv,
    "Enemies are approaching towards tank.Kill them before they reach the tank "sv,
    "Release your friends from the base by killing enemies"sv,
    "Kill the Enemies before they damage other air base"sv,
    "Explore the area. Find & kill the enemies."sv,
    "Enemies caught you,kill them all."sv,
    "Find & destroy all the enemies from tower"sv,
};

// The declared size guards one way only: an extra entry fails to compile, but a missing one leaves
// an empty view at index 39 and moves the texts after the gap down a level. A lost comma does the
// same, because adjacent literals join into one. Entries 11 and 19 are replaced in the level list,
// so an edit to them shows in the mission alone, and a text inserted before them would leave the
// replacements on the wrong levels.
constexpr std::array<std::string_view, 40> kCity{
    "The Hacker is attaching a bomb chip near building,Stop Him"sv,
    "Attackers are planning to take over the building and people,kill them both"sv,
    "Save a girl from attacker who is about to kill her"sv,
    "Terrorist is monitoring the bus with a drone for target killing, take him down"sv,
    "The Policeman are in fight with the terrorists , help them clear the location asap"sv,
    "Prisoner truck is under atack ,prisoners are trying to escape, Elliminate them before they escape"sv,
    "Elliminate the shooter who is equipped with the latest technology weapon, They are about to take the castle down"sv,
    "Hijackers are going to flee, get them all."sv,
    "Bomber is planting bombs in the city. shoot the bomber"sv,
    "Hijacker gangsters have taken control of the building. Elliminate them"sv,
    "Sharp shooters are ruling over the city.Make them realize,it's not their kingdom.kill them all"sv,
    "Mafia boss is going to a secret meeting.Take him down"sv,
    "Save the hostages stuck near the building, make sure you don't kill any of the hostages"sv,
    "Children mothers have been kept as captives. save them"sv,
    "Gangster is going away with money. Take him down"sv,
    "Save captives from hijackers.Elliminate them all"sv,
    "A suspected drone is flying over the base camp.Destroy the drone and ellimate its pilot"sv,
    "suspects have been found on the roof top of the building,make sure they don't escape."sv,
    "the assasin is tring to enter in the city territory using glider,Kill him before he lands"sv,
    "the suspected black car has been spotted in the city. Destroy the car by hitting oil barrel"sv,
    "a sharpshooter is about to shoot an unknown target,kill him before he elliminate someone"sv,
    "a terrorist carrying the bomb in his cart, take him down before he blasts in the shopping mall"sv,
    "There is an illegal construction going on,shoot the container to stop them"sv,
    "kill the running man holding the weapon, Avoid all types of causality"sv,
    "the armed men are guarding the truck. Shoot the grenades to kill them with one bullet otherwise you will be suspected "sv,
    "missiles are coming towards the City, destroy all the missiles in the air"sv,
    "The robbers are escaping from the bank , shoot them all"sv,
    "Two criminals are trying to get on top of a building shoot both of them before they reach"sv,
    "a killer is trying to kill the girl.elliminate him before he kill the girl"sv,
    "some paragliders are entering the city to plan a terrorist attack, elliminate them before they land"sv,
    "Some secret agents are having a meeting to kill all of the them  NOTE: they are wearing a suit"sv,
    "A criminal is escaping from the town on a helicopter.shoot him"sv,
    "Robbers are tyring to enter the control tower by the zip line. shoot them before they enter"sv,
    "The boss is escaping on a boat,Shoot him and his driver too"sv,
    "A police officer is going with his protocol to make sure to take down all the possible threats"sv,
    "kill the one who is holding a red briefcase"sv,
    "The prisoner is trying to escape shoot him bfore he hurts any police officer"sv,
    "sharpshooters have the rooftop in their control, kill them without getting any exposed."sv,
    "the boy with the bag is a threat for the public to kill him before he goes away from the sight"sv,
    "Prisoners are trying to escape from the dessert prison, kill all of them"sv,
};

// Entries 0 to 19 have colour tags; entries 20 to 39 are plain and repeat kCity's texts at the
// same indices, so a change meant for both modes has to be made twice. The split at 20 is also
// written into Constants and levelListDescription, which upper-case from there on: a tagged text
// moved to index 20 would have its tags upper-cased as well, and a plain one moved to 19 would
// show in mixed case. Entry 10 has two tagged parts, each with its own closing tag.
constexpr std::array<std::string_view, 40> kCityNew{
    "Shoot the <color=#00ffffff> Gangster</color> standing near the building"sv,
    "Elliminate the <color=#00ffffff> Attackers</color> before the deal is done"sv,
    "Your target is the <color=#00ffffff> Man with the BackPack</color>.Take him down"sv,
    "Shoot down the <color=#00ffffff> Man with cow hat</color>"sv,
    "The Policeman are in fight with the <color=#00ffffff> Terrorists</color> , help them clear the location asap"sv,
    "Shoot down the disguised <color=#00ffffff>Gangsters with the back pack</color> Fighting with Policeman"sv,
    "Shoot down the <color=#00ffffff>Man with a briefcase</color>"sv,
    "A <color=#00ffffff>Corrupt President</color> is trying to flee from his country on his helicopter.Deliver him justice "sv,
    "Elliminate <color=#00ffffff>Two drug suppliers</color> before the deal is done "sv,
    "A Police officers are currently dealing with <color=#00ffffff>Three Gangsters</color>. Help the police out "sv,
    "<color=#00ffffff>Criminals </color> driving a <color=#00ffffff> Red Jeep</color>. Make sure this is his last ride"sv,
    "Take down the <color=#00ffffff>Mafia Boss</color> without hurting other people"sv,
    "A<color=#00ffffff> Bank Robbers</color> are riding a bike.Elliminate them before they escapes"sv,
    "Save the hostages from the <color=#00ffffff> Kidnappers</color> "sv,
    "<color=#00ffffff> Robbers</color> are running down the street to escape.Kill them all "sv,
    "Take down the <color=#00ffffff> Kidnappers</color> without hurting the public "sv,
    "A <color=#00ffffff>Sniper</color> is hired to elliminate the mayor. Take him down! "sv,
    "<color=#00ffffff>Gangsters</color> are trying to steal sensitive information from govt building.Take him down"sv,
    "A <color=#00ffffff>Terrorist</color> is planting a bomb.Execute him"sv,
    "The criminial driving a red car.Hit the <color=#00ffffff>Barrel</color> to teach him a lesson"sv,
    "a sharpshooter is about to shoot an unknown target,kill him before he elliminate someone"sv,
    "a terrorist carrying the bomb in his cart, take him down before he blasts in the shopping mall"sv,
    "There is an illegal construction going on,shoot the container to stop them"sv,
    "kill the running man holding the weapon, Avoid all types of causality"sv,
    "the armed men are guarding the truck. Shoot the grenades to kill them with one bullet otherwise you will be suspected "sv,
    "missiles are coming towards the City, destroy all the missiles in the air"sv,
    "The robbers are escaping from the bank , shoot them all"sv,
    "Two criminals are trying to get on top of a building shoot both of them before they reach"sv,
    "a killer is trying to kill the girl.elliminate him before he kill the girl"sv,
    "some paragliders are entering the city to plan a terrorist attack, elliminate them before they land"sv,
    "Some secret agents are having a meeting to kill all of the them  NOTE: they are wearing a suit"sv,
    "A criminal is escaping from the town on a helicopter.shoot him"sv,
    "Robbers are tyring to enter the control tower by the zip line. shoot them before they enter"sv,
    "The boss is escaping on a boat,Shoot him and his driver too"sv,
    "A police officer is going with his protocol to make sure to take down all the possible threats"sv,
    "kill the one who is holding a red briefcase"sv,
    "The prisoner is trying to escape shoot him bfore he hurts any police officer"sv,
    "sharpshooters have the rooftop in their control, kill them without getting any exposed."sv,
    "the boy with the bag is a threat for the public to kill him before he goes away from the sight"sv,
    "Prisoners are trying to escape from the dessert prison, kill all of them"sv,
};

// In the list, level 11 adds the helicopter landing, and level 19 names the garage where the
// mission names the oil barrel. Entries are matched by their index field, not by position, so
// their order is free; with a duplicate index the first would win. A further entry needs the array
// size raised too.
constexpr std::array<TextOverride, 2> kLevelListCityOverrides{{
    {11, "Mafia boss is going to a secret meeting.Take him down befoe he lands from the helicopter"sv},
    {19,
     "the suspected black car has been spotted in the city. Destroy the car before entering the garage"sv},
}};

}  // namespace

// The span carries the array's length, 30, so callers can test a level against size() instead of a
// number of their own. Indexing a span is unchecked, so they must turn away -1 or 30 before the
// lookup.
std::span<const std::string_view> snow() {
    return kSnow;
}
// Levels 11 and 19 come with the mission's wording here; the level list gets its own through
// levelListCity.
std::span<const std::string_view> city() {
    return kCity;
}
// Tags are part of the text, so the caller must decide by index what may be upper-cased.
std::span<const std::string_view> cityNew() {
    return kCityNew;
}

// Replacements are tried before the shared table. Index 11 matches the first and 19 the second; 12
// matches neither and gives kCity[12]; -1 and 40 give an empty view.
std::string_view levelListCity(int index) {
    // With negatives turned away first, the casts here and below keep the value, and this test
    // also bounds the final lookup.
    if (index < 0 || static_cast<std::size_t>(index) >= kCity.size()) return {};
    for (const TextOverride& o : kLevelListCityOverrides) {
        if (o.index == index) return o.text;
    }
    return kCity[static_cast<std::size_t>(index)];
}

}  // namespace game::mission_texts
