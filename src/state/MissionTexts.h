#pragma once

#include <span>
#include <string_view>

// The mission description texts as written, one per level index, shared by
// the mission catalogue (Constants) and the level list. Upper-casing is the
// caller's business: which texts are shown in upper case differs by place.
namespace game::mission_texts {

// Mode 1 (snow), 30 levels.
std::span<const std::string_view> snow();
// Mode 2 (city), 40 levels, as the mission shows them.
std::span<const std::string_view> city();
// Mode 3 (new city), 40 levels; indices 0 to 19 carry rich-text colour tags.
std::span<const std::string_view> cityNew();

// The level list's copy of the mode-2 text of one index: the same as city()
// except for two levels whose list text is longer. Empty when out of range.
std::string_view levelListCity(int index);

}  // namespace game::mission_texts
