#include "player/WeaponFit.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class WeaponFitTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        auto batch = e.batch();
        auto& cam = e.createObject("playercam");
        cam.AddComponent<render::Camera>();
        holder = &e.createObject("WeaponHolder", &cam.transform());
        holder->transform().setLocalPosition({0.13f, -0.22f, 0.42f});
        holder->AddComponent<game::WeaponFit>();
    }
    void TearDown() override { render::Screen::setSize(1920, 1080); }
    GameObject* holder = nullptr;
};

// The rifle keeps its built place on wide screens and steps in on narrower ones, back again when the
// screen turns wide (a window resized, a tablet rotated).
TEST_F(WeaponFitTest, SidewaysOffsetFollowsTheScreenShape) {
    struct Case {
        int w, h;
        float x;
    };
    const Case cases[] = {
        {1280, 720, 0.13f},             // 16:9, as built
        {2340, 1080, 0.13f},            // a 19.5:9 phone, never further out
        {2048, 1536, 0.13f * 0.5625f},  // 4:3 tablet: (0.75)^2 of the offset
        {1560, 720, 0.13f},
        {1024, 768, 0.13f * 0.5625f},
        {1000, 1000, 0.13f * 0.31640625f},  // square: (0.5625)^2
        {1920, 1080, 0.13f},
    };
    for (const Case& c : cases) {
        render::Screen::setSize(c.w, c.h);
        frame();
        const Vec3 at = holder->transform().localPosition();
        EXPECT_NEAR(at.x, c.x, 1e-5f) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(at.y, -0.22f) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(at.z, 0.42f) << c.w << "x" << c.h;
    }
}

}  // namespace
