/*
 * Checks the two ways a model turns: by itself at a steady speed, and by dragging when that is
 * allowed. The drag is tested both by calling the handler directly and by feeding pointer input
 * through the engine, where a picker decides which object is under the pointer.
 */
#include "frontend/CarRotate.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {

TEST(CarRotate, TurnsAboutItsOwnUpAxisAtItsSpeed) {
    eng::Engine e;
    e.makeCurrent();
    auto& model = e.createObject("Weapon");
    model.transform().setEulerAngles({0, 0, 30});  // tilted: its own up is not the world's
    model.AddComponent<game::CarRotate>();
    const eng::Vec3 up = model.transform().up();
    for (int i = 0; i < 60; ++i) e.step(1.f / 60.f);
    EXPECT_NEAR(eng::dot(model.transform().up(), up), 1.f, 1e-4f) << "the up axis stays put";
    const eng::Quat start = eng::Quat::euler(0, 0, 30);
    // Ten degrees a second over 59 of the 60 steps is about 9.83; the tolerance of 0.5 accepts a
    // full 10 as well.
    EXPECT_NEAR(eng::Quat::angle(start, model.transform().rotation()), 10.f * 59 / 60, 0.5f);
}

TEST(CarRotate, DraggingSpinsAboutTheWorldDownAxisOnlyWhenAllowed) {
    eng::Engine e;
    e.makeCurrent();
    auto& model = e.createObject("Weapon");
    model.transform().setPosition({2, 0, 5});
    auto& turn = model.AddComponent<game::CarRotate>();
    turn.OnMouseDrag(50);
    EXPECT_NEAR(model.transform().eulerAngles().y, 0.f, 1e-4f) << "isDrag is off";
    turn.isDrag = true;
    turn.OnMouseDrag(50);  // 50 x 0.2 degrees about -y: a turn to the left
    EXPECT_NEAR(model.transform().eulerAngles().y, 350.f, 1e-3f);
    EXPECT_EQ(model.transform().position(), (eng::Vec3{2, 0, 5})) << "about its own position";
}

TEST(CarRotate, APointerDragOverTheModelTurnsItByTheHorizontalMovement) {
    eng::Engine e;
    e.makeCurrent();
    auto& model = e.createObject("Weapon");
    auto& turn = model.AddComponent<game::CarRotate>();
    turn.isDrag = true;
    // Stops the steady turn, so that the angle read below comes from the drag alone: 5 x 0.2 = 1
    // degree to the left, or 359.
    turn.Speed = 0;
    auto& in = eng::input::InputState::of(e);
    in.setPicker([&](eng::Vec2) { return &model; });
    in.mouseMove({500, 400});
    in.mouseButton(0, true);
    e.step(1.f / 60.f);
    in.mouseMove({550, 400});  // 50 pixels: "Mouse X" reads 5
    e.step(1.f / 60.f);
    EXPECT_NEAR(model.transform().eulerAngles().y, 359.f, 1e-3f);
    in.mouseButton(0, false);
    e.step(1.f / 60.f);
}

}  // namespace
