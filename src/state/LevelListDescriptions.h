#pragma once

#include <string>

namespace game {

// The mission description the level list shows for a level, in the form it
// is displayed: modes 1 and 2 in upper case (mode 2 level 0 included), mode 3
// levels 0 to 19 as written with their colour tags and 20 to 39 in upper
// case. Any mode other than 1 and 2 reads as mode 3. The list's texts are
// the mission's, except mode 2 levels 11 and 19, which say more. Empty when
// the level is outside the mode's range.
std::string levelListDescription(int mode, int level);

}  // namespace game
