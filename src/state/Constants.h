#pragma once

#include <optional>
#include <string>

namespace game {

// The mission description catalogue the mission reads its briefing from.
// A plain object: the mission creates one, calls the setter of the current
// mode with the 0-based level index and reads the description back.
class Constants {
  public:
    // The description chosen by the last setter call that hit a level; a
    // setter given an index outside its mode's range leaves it as it was.
    std::optional<std::string> Description_txt;

    // Mode 1: the description of level_no (0 to 29) in upper case.
    void set_Snow_level_Description(int level_no);
    // Mode 2: the description of level_no (0 to 39) in upper case, except
    // level 0, which keeps its mixed case.
    void set_City_level_Description(int level_no);
    // Mode 3: levels 0 to 19 as written, colour tags included; 20 to 39 in
    // upper case.
    void set_CityNEW_level_Description(int level_no);

    // The current description, empty when none was chosen yet.
    std::string getModeDescription() const;
};

}  // namespace game
