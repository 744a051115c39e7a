#include "state/Constants.h"

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/core/TextCase.h"
#include "state/MissionTexts.h"

namespace game {
namespace {

// The text of level_no, or nothing when the index is outside the table.
std::optional<std::string_view> textAt(std::span<const std::string_view> texts, int level_no) {
    if (level_no < 0 || static_cast<std::size_t>(level_no) >= texts.size()) return std::nullopt;
    return texts[static_cast<std::size_t>(level_no)];
}

}  // namespace

void Constants::set_Snow_level_Description(int level_no) {
    if (const auto text = textAt(mission_texts::snow(), level_no)) {
        Description_txt = eng::toUpperCulture(*text);
    }
}

void Constants::set_City_level_Description(int level_no) {
    if (const auto text = textAt(mission_texts::city(), level_no)) {
        Description_txt = level_no == 0 ? std::string(*text) : eng::toUpperCulture(*text);
    }
}

void Constants::set_CityNEW_level_Description(int level_no) {
    if (const auto text = textAt(mission_texts::cityNew(), level_no)) {
        // The first twenty carry colour tags, which upper-casing would break.
        Description_txt = level_no < 20 ? std::string(*text) : eng::toUpperCulture(*text);
    }
}

std::string Constants::getModeDescription() const {
    return Description_txt.value_or(std::string());
}

}  // namespace game
