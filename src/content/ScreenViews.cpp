/*
 * Puts a view logger, holding its own copy of the screen's name, on each listed object; null
 * entries are skipped.
 */
#include "content/ScreenViews.h"

#include <string>

#include "ads/ScreenViewLogger.h"
#include "platform/core/Engine.h"

namespace game::content {

void logScreenViews(std::initializer_list<std::pair<eng::GameObject*, std::string_view>> screens) {
    for (const auto& [screen, name] : screens)
        if (screen)
            screen->AddComponent<ScreenViewLogger>(
                [&](ScreenViewLogger& l) { l._ScreenName = std::string(name); });
}

}  // namespace game::content
