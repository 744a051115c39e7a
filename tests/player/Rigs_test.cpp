/*
 * Builds the sniper rig and the showroom spin with their setup functions and plays input through
 * the result, to check that the pieces are connected to each other. In the first test a touch area
 * drag passes through the sensitivity set by the aim controls and ends as a camera turn. In the
 * second a finger drag turns the model and holds the orbiting camera. The settings store, scope,
 * sensitivity and log switch are global, so the fixture sets or clears them around each test.
 */
#include "player/Rigs.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "player/AimSensitivity.h"
#include "player/FPSInputControllerMobile.h"
#include "player/FirstPersonExample.h"
#include "player/MyCamera.h"
#include "player/ScopeState.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class RigsTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        setPrefs(store.get());
        Log::setEnabled(false);
        input::InputState::of(e).setScreenSize({1000, 500});
        game::player::bindScope({});
    }
    // The sensitivity binding refers to a variable of the test body and the settings to this
    // fixture's store, so both are dropped here before another test can read them.
    void TearDown() override {
        Log::setEnabled(true);
        game::player::bindTouchSensitivity(nullptr);
        touchpad::setSensitivitySource(nullptr);
        setPrefs(nullptr);
    }
    std::unique_ptr<PrefStore> store = PrefStore::inMemory();
};

TEST_F(RigsTest, SniperRigTurnsTheSceneCameraFromTheTouchPads) {
    store->setInt("battlemode", 2);
    float missionSensitivity = 1;
    // Declared outside the block so that it outlives the batch, which ends with the block before
    // the rig is first used.
    game::player::SniperRig rig;
    {
        auto batch = e.batch();
        auto& player = e.createObject("Player");
        auto& cam = e.createObject("playercam", &player.transform());
        auto& ui = e.createObject("AimScreen");
        rig = game::player::addSniperRig(e, {.player = &player,
                                             .camera = &cam,
                                             .senValue = &ui.AddComponent<ui::Text>(),
                                             .zoomslider = &ui.AddComponent<ui::Slider>(),
                                             .touchSensitivity = &missionSensitivity});
    }
    ASSERT_NE(rig.aim, nullptr);
    ASSERT_NE(rig.controls, nullptr);
    // The fixture creates no touch areas, so finding them proves that the rig added its own.
    ASSERT_NE(touchpad::find(), nullptr) << "the ten areas were added";
    GameObject* cam = e.find("playercam");
    EXPECT_EQ(cam->tag, "MainCamera");
    // Lowers the sensitivity from 1 to 0.3. The drag below would turn the camera 24 degrees at 1,
    // so the 7.2 expected shows that the aim component reads the same value.
    rig.controls->aimpressedOff();
    EXPECT_FLOAT_EQ(missionSensitivity, 0.3f) << "the aim controls write the mission's value";
    touchpad::drag("Touchpad4", 100, 0);
    frame();
    // 100 px × 2/100 × 0.3 × 12 degrees, within mode 2 level 0's [-35, 25].
    EXPECT_NEAR(cam->transform().localEulerAngles().y, 7.2f, 1e-3f);
    // The label stays empty until the zoom value is checked.
    EXPECT_EQ(rig.controls->senValue->text, "");
    rig.controls->checkZoomvalue();
    EXPECT_EQ(rig.controls->senValue->text, "0.2");
}

TEST_F(RigsTest, ShowroomSpinTurnsTheModelOnADragAndPausesTheOrbit) {
    auto& podium = e.createObject("Podium");
    auto& model = e.createObject("Weapons", &podium.transform());
    auto& cam = e.createObject("MenuCamera");
    cam.transform().setPosition({0, 1.5f, -6});
    game::player::addShowroomSpin(e, {.camera = &cam, .podium = &podium, .model = &model});
    frame(30);
    Vec3 orbiting = cam.transform().position();
    EXPECT_GT(distance(orbiting, {0, 1.5f, -6}), 0.5f) << "the camera circles by itself";
    auto& in = input::InputState::of(e);
    in.touchDown(1, {500, 250});
    // The spin ignores the first three held frames, so eight leave several that turn the model.
    for (int i = 0; i < 8; ++i) {
        in.touchMove(1, {510.f + 10 * i, 250});
        frame();
    }
    EXPECT_TRUE(game::MyCamera::isDrag);
    EXPECT_GT(model.transform().eulerAngles().y, 5);
    // Sampled while the finger is still down; the next frame has no movement, so a resting finger
    // must hold the orbit too.
    Vec3 held = cam.transform().position();
    frame();
    EXPECT_NEAR(distance(cam.transform().position(), held), 0, 1e-3f) << "the orbit waits for the drag";
    in.touchUp(1, {600, 250});
    frame(3);
    EXPECT_FALSE(game::MyCamera::isDrag);
}

}  // namespace
