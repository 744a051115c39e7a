/*
 * Picks the level list's text for a mode and level, checks the range, and applies the upper-casing
 * that mode calls for.
 */
#include "state/LevelListDescriptions.h"

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/core/TextCase.h"
#include "state/MissionTexts.h"

namespace game {
namespace {

bool inRange(std::span<const std::string_view> texts, int level) {
    return level >= 0 && static_cast<std::size_t>(level) < texts.size();
}

}  // namespace

std::string levelListDescription(int mode, int level) {
    switch (mode) {
        case 1: {
            const auto texts = mission_texts::snow();
            return inRange(texts, level) ? eng::toUpperCulture(texts[static_cast<std::size_t>(level)])
                                         : std::string();
        }
        // The range check sits inside levelListCity, which also swaps in the list's own wording
        // for levels 11 and 19.
        case 2:
            // Empty out of range, and upper-casing keeps it empty.
            return eng::toUpperCulture(mission_texts::levelListCity(level));
        default: {
            const auto texts = mission_texts::cityNew();
            if (!inRange(texts, level)) return {};
            const std::string_view text = texts[static_cast<std::size_t>(level)];
            // Level 19 keeps its tags untouched; level 20 is the first plain text and is
            // upper-cased.
            return level < 20 ? std::string(text) : eng::toUpperCulture(text);
        }
    }
}

}  // namespace game
