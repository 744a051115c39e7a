// The weapon showroom of the main menu: its camera circles the turntable by itself, and a drag
// across the weapon view (not elsewhere on the screen) spins the turntable with the shown weapon.
#include "frontend/CarSelection.h"
#include "frontend/MenuFixture.h"
#include "platform/input/Input.h"

namespace {

using WeaponShowroom = fetest::SceneTest;

TEST_F(WeaponShowroom, TheWeaponViewSpinsTheShownWeaponOnADragAcrossIt) {
    load("MainMenu");
    press("WeaponsButton");
    auto& table = obj("WeaponTurntable");
    auto& cam = obj("WeaponCamera");
    auto* cars = e.findObjectOfType<game::CarSelection>();
    ASSERT_NE(cars, nullptr);
    for (const auto& c : cars->myCars) EXPECT_EQ(c.Car->transform().parent(), &table.transform());

    const eng::Vec3 from = cam.transform().position();
    run(1.f);
    EXPECT_GT(eng::distance(cam.transform().position(), from), 0.1f) << "the camera circles by itself";
    EXPECT_NEAR(eng::distance(cam.transform().position(), table.transform().position()),
                eng::distance(from, table.transform().position()), 0.05f)
        << "at its distance from the turntable";

    auto& in = eng::input::InputState::of(e);
    const eng::Vec2 screen = in.screenSize();
    auto drag = [&](float x) {
        const eng::Vec2 at{x * screen.x, 0.5f * screen.y};
        in.touchDown(1, at);
        for (int i = 0; i < 8; ++i) {
            in.touchMove(1, {at.x + 12.f * static_cast<float>(i + 1), at.y});
            frame();
        }
        in.touchUp(1, {at.x + 100.f, at.y});
        run(2.f);  // the spin coasts out
    };
    const float yaw0 = table.transform().eulerAngles().y;
    drag(0.85f);  // over the price and buttons, right of the view
    EXPECT_NEAR(eng::mathf::deltaAngle(table.transform().eulerAngles().y, yaw0), 0, 0.01f);
    drag(0.35f);  // across the view
    EXPECT_GT(std::fabs(eng::mathf::deltaAngle(table.transform().eulerAngles().y, yaw0)), 5.f);
}

}  // namespace
