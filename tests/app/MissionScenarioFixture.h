#pragma once
// Mission scenarios through the whole game, with the mission's ad calls and events recorded.
#include "support/RecordingAds.h"
#include "support/ScenarioFixture.h"

namespace missiontest {

class MissionScenario : public testsupport::ScenarioTest {
  protected:
    void prepare(eng::Runtime& rt) override {
        ads = &game::installAds<testsupport::RecordingAds>(rt.engine());
    }
    // The mission's ad calls and events in the running game.
    testsupport::RecordingAds* ads = nullptr;
};

}  // namespace missiontest
