// The rifle's rate limit, magazine and reload, its aim at range, and the scope's zoom levels.
#include "BallisticsFixture.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/ballistics/SniperScope.h"
#include "platform/render/Camera.h"

namespace ballistics_test {
namespace {

// Runs a sniper rifle and its scope in an engine for simulated time and reads their public state
// back. The fixture places an eye 1.6 units up and a rifle that aims from it, with round figures
// for interval, magazine and reload so each wait can be worked out by hand. The scope test uses
// the plain range fixture, since it needs a camera and an overlay but no rifle.
class RifleTest : public RangeTest {
  protected:
    void SetUp() override {
        RangeTest::SetUp();
        eye = &e.createObject("eye");
        eye->transform().setPosition({0, 1.6f, 0});
        rifle = &e.createObject("rifle").AddComponent<SniperRifle>([&](SniperRifle& r) {
            r.aimFrom = eye;
            r.fireInterval = 1.f;
            r.magazineSize = 2;
            r.reloadTime = 2.f;
            r.hipSpreadDegrees = 0;
        });
        frames(1);
    }
    GameObject* eye = nullptr;
    SniperRifle* rifle = nullptr;
};

TEST_F(RifleTest, FiresAtMostOncePerIntervalAndReloadsAnEmptyMagazine) {
    EXPECT_TRUE(rifle->Fire());
    EXPECT_FALSE(rifle->Fire()) << "the bolt is still cycling";
    // Just past the 1 s interval; this second shot empties the magazine of two.
    seconds(1.05f);
    EXPECT_TRUE(rifle->Fire());
    EXPECT_EQ(rifle->ammo(), 0);
    EXPECT_TRUE(rifle->reloading()) << "an empty magazine reloads by itself";
    // 1.5 s is past the fire interval but short of the 2 s reload, so the refusal below comes from
    // the reload.
    seconds(1.5f);
    EXPECT_FALSE(rifle->Fire());
    // 1.5 + 0.6 = 2.1 s, past the reload time.
    seconds(0.6f);
    EXPECT_EQ(rifle->ammo(), 2);
    EXPECT_TRUE(rifle->Fire());
    // Five calls to Fire, of which two were refused and do not count.
    EXPECT_EQ(rifle->shotsFired(), 3);
}

TEST_F(RifleTest, AutoRangingPutsAStillTargetUnderTheCrossHair) {
    Dummy& far = man("far", {0, 0, 300});
    rifle->muzzleVelocity = 300;               // one second of flight: a drop of almost 5 units
    eye->transform().lookAt({0, 1.55f, 300});  // the cross-hair on the head
    rifle->autoRange = false;
    ASSERT_TRUE(rifle->Fire());
    seconds(1.2f);
    ASSERT_EQ(far.hits.size(), 0u) << "without ranging the bullet drops below the target";

    rifle->autoRange = true;
    // 2.2 s after the first shot the interval is over and one round is left, so this Fire is not
    // held back.
    seconds(1.f);
    ASSERT_TRUE(rifle->Fire());
    seconds(1.2f);
    ASSERT_EQ(far.hits.size(), 1u);
    EXPECT_EQ(far.hits[0].part, BodyPart::Head);
}

TEST_F(RifleTest, ShotsRecoilTheModelAndSettleBack) {
    Vec3 rest = rifle->transform().localPosition();
    ASSERT_TRUE(rifle->Fire());
    frames(1);
    EXPECT_LT(rifle->transform().localPosition().z, rest.z);
    seconds(0.5f);
    EXPECT_NEAR(rifle->transform().localPosition().z, rest.z, 1e-5f);
    EXPECT_NEAR(Quat::angle(rifle->transform().localRotation(), Quat{}), 0.f, 0.01f);
}

TEST_F(RangeTest, ScopeLevelsSetTheFieldOfViewAndTheSensitivity) {
    auto& camObj = e.createObject("cam");
    auto& cam = camObj.AddComponent<render::Camera>();
    auto& overlay = e.createObject("overlay");
    auto& scope = e.createObject("scope").AddComponent<SniperScope>([&](SniperScope& s) {
        s.camera = &cam;
        s.overlay = &overlay;
    });
    EXPECT_EQ(SniperScope::zoomLevel, 0);
    EXPECT_FALSE(overlay.activeSelf());
    // The steps share one scope, and each starts from the level the last one left: zooming out
    // goes from 4 to 3, and half of the top level 4 gives 2.
    struct Step {
        const char* what;
        void (*act)(SniperScope&);
        int level;
    } steps[] = {
        {"zoom in", [](SniperScope& s) { s.ZoomIn(); }, 1},
        {"to the top", [](SniperScope& s) { s.SetZoom(4); }, 4},
        {"no further", [](SniperScope& s) { s.ZoomIn(); }, 4},
        {"zoom out", [](SniperScope& s) { s.ZoomOut(); }, 3},
        {"a slider at one half", [](SniperScope& s) { s.SetZoomFraction(0.5f); }, 2},
        {"reset", [](SniperScope& s) { EXPECT_EQ(s.ResetZoom(), 0); }, 0},
        {"below the bottom", [](SniperScope& s) { s.SetZoom(-3); }, 0},
    };
    for (const auto& st : steps) {
        st.act(scope);
        EXPECT_EQ(SniperScope::zoomLevel, st.level) << st.what;
        EXPECT_FLOAT_EQ(SniperScope::sensitivityMultiplier,
                        scope.sensitivities[static_cast<size_t>(st.level)])
            << st.what;
        EXPECT_EQ(overlay.activeSelf(), st.level > 0) << st.what;
    }
    // The level changes at once, but the camera needs time to reach it: two frames later the view
    // is still wider than its target.
    scope.SetZoom(3);
    frames(2);
    EXPECT_GT(cam.fieldOfView, scope.fieldsOfView[3]) << "the view eases in";
    seconds(1.f);
    EXPECT_FLOAT_EQ(cam.fieldOfView, scope.fieldsOfView[3]);
}

}  // namespace
}  // namespace ballistics_test
