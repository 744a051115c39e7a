#include "mission/SaveEvent.h"

#include "mission/AdsBridge.h"
#include "platform/core/Log.h"

namespace game {

void SaveEvent::OnEnable() {
    eng::Log::info("SaveEvent script enabled");
    adsbridge::LogEvent(Eventname);
}

}  // namespace game
