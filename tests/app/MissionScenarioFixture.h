#pragma once
// Mission scenarios through the whole game, with the mission's ad calls and events recorded.
#include "mission/MissionFixture.h"
#include "support/ScenarioFixture.h"

namespace missiontest {

class MissionScenario : public testsupport::ScenarioTest {
  protected:
    void prepare(eng::Runtime&) override { game::adsbridge::install(&ads); }
    void TearDown() override {
        ScenarioTest::TearDown();
        game::adsbridge::install(nullptr);
    }
    RecordingAds ads;
};

}  // namespace missiontest
