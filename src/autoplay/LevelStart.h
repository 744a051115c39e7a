#pragma once
// Starting a mission as the menus do: the mode panel stores the mode and its two indirection keys,
// the level panel stores the level and loads the mode's gameplay scene by name.
namespace eng {
class Engine;
}

namespace game::autoplay {

// Level counts of the three modes.
int levelCount(int mode);
// Stores the mode and the level index as the panels do and asks for the mode's gameplay scene
// (it loads at the end of the next frame). False for a mode or level the game does not have.
bool startLevel(eng::Engine& e, int mode, int levelIndex);

}  // namespace game::autoplay
