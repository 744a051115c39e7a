/*
 * Each enable writes a log line, then hands the configured name to the ads bridge.
 */
#include "mission/SaveEvent.h"

#include "frontend/AdsBridge.h"
#include "platform/core/Log.h"

namespace game {

void SaveEvent::OnEnable() {
    eng::Log::info("SaveEvent script enabled");
    ads(*this).LogEvent(Eventname);
}

}  // namespace game
