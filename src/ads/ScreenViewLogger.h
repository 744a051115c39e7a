#pragma once
// Reports a screen view (the analytics service's standard screen-view event with the screen name)
// each time its object is enabled, and forwards named events to the ad manager for controls.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class ScreenViewLogger : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "ScreenViewLogger";

    std::string _ScreenName;  // scene

    void LogEvent_Analytics(std::string name);
    void OnEnable() override;

    static void reflect(eng::TypeBuilder<ScreenViewLogger>& b) {
        b.op("LogEvent_Analytics", &ScreenViewLogger::LogEvent_Analytics);
        b.field("_ScreenName", &ScreenViewLogger::_ScreenName);
    }
};

}  // namespace game
