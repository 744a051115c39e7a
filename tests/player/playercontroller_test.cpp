/*
 * Drives a soldier through engine scenes frame by frame and checks health, hurt feedback, death,
 * jumping, running, crouching, falling and ladder climbing. The fixture lays a floor, then build()
 * assembles the soldier with its camera, sounds and health display and leaves pointers to the
 * parts in the fixture. Tests press keys or call methods such as Damage(), advance time with
 * frame() and read the result through those pointers. Where an exact health value matters, regen
 * is set to 0 or the value is read before another frame runs. The falling and ladder tests remove
 * the floor and the first soldier and call build() again at another height.
 */
#include "player/playercontroller.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "player/camerarotate.h"
#include "player/ladder.h"
#include "player/playerrotate.h"
#include "player/weaponselector.h"
#include "support/EngineFixture.h"

using namespace eng;
using game::playercontroller;

namespace {

constexpr int kCeilingLayer = 9;
constexpr int kGroundLayer = 8;

// A soldier standing on a wide floor, the main camera on his shoulders.
class SoldierTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        Log::setEnabled(false);
        floor = &e.createObject("Floor");
        floor->layer = kGroundLayer;
        // The floor is 1 thick and centred at -0.5, so its top lies at y = 0 and the soldier
        // starts 0.05 above it.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {200, 1, 200}; });
        build({0, 0.05f, 0});
    }
    // The log switch is static and outlives the fixture, so it is turned on again for the tests
    // that follow.
    void TearDown() override { Log::setEnabled(true); }
    // Overwrites all the fixture's pointers except floor, so after a second call the tests act on
    // the new soldier. The Health and Pain objects have no parent, so another call creates another
    // pair of them.
    void build(Vec3 at) {
        auto batch = e.batch();
        soldier = &e.createObject("Soldier");
        soldier->transform().setPosition(at);
        cc = &soldier->AddComponent<physics::CharacterController>([](physics::CharacterController& c) {
            // With the standing height of 2, a centre at y = 1 puts the controller's feet at the
            // object's own position.
            c.center = {0, 1, 0};
        });
        camera = &e.createObject("Main Camera", &soldier->transform());
        camera->tag = "MainCamera";
        camera->transform().setLocalPosition({0, 1.75f, 0});
        recoil = &camera->AddComponent<game::camerarotate>();
        rot = &soldier->AddComponent<game::playerrotate>();
        inv = &soldier->AddComponent<game::weaponselector>();
        steps = &soldier->AddComponent<audio::AudioSource>();
        voice = &e.createObject("Voice", &soldier->transform()).AddComponent<audio::AudioSource>();
        text = &e.createObject("Health").AddComponent<ui::Text>();
        pain = &e.createObject("Pain").AddComponent<ui::RawImage>();
        // Added last because its setup stores pointers to the camera, sounds and display objects
        // made above.
        pc = &soldier->AddComponent<playercontroller>([&](playercontroller& p) {
            p.mycamera = camera;
            p.recoilCamera = camera;
            p.healthtext = text;
            p.painflashtexture = pain;
            p.myAudioSource = steps;
            p.myAudioSource2 = voice;
            p.hurtsounds = {&hurt[0], &hurt[1], &hurt[2]};
            p.jumpclip = &jumpClip;
            p.landclip = &landClip;
            p.walkloop = &walkClip;
            // Only the ceiling layer is in the mask; the floor, on layer 8, is left out of it.
            p.mask = 1 << kCeilingLayer;
        });
    }
    // y is the underside of the slab: it is 0.5 thick and centred 0.25 higher, so ceilingAt(1.5f)
    // fills 1.5 to 2.0.
    void ceilingAt(float y) {
        auto& c = e.createObject("Ceiling");
        c.layer = kCeilingLayer;
        c.transform().setPosition({0, y + 0.25f, 0});
        c.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {20, 0.5f, 20}; });
    }

    input::InputState& in = input::InputState::of(e);
    // The clips are fixture members because the controller is given only their addresses.
    audio::AudioClip hurt[3] = {{"hurt0", 0.5f}, {"hurt1", 0.5f}, {"hurt2", 0.5f}};
    audio::AudioClip jumpClip{"jump", 0.3f}, landClip{"land", 0.3f}, walkClip{"walk", 0.6f};
    GameObject* floor = nullptr;
    GameObject* soldier = nullptr;
    GameObject* camera = nullptr;
    physics::CharacterController* cc = nullptr;
    game::camerarotate* recoil = nullptr;
    game::playerrotate* rot = nullptr;
    game::weaponselector* inv = nullptr;
    audio::AudioSource* steps = nullptr;
    audio::AudioSource* voice = nullptr;
    ui::Text* text = nullptr;
    ui::RawImage* pain = nullptr;
    playercontroller* pc = nullptr;
};

TEST_F(SoldierTest, DamageLowersHealthShowsItAndRegenerates) {
    frame(2);
    pc->Damage(250);
    EXPECT_FLOAT_EQ(pc->health(), 750);
    // Even with one step of regeneration, about 751.7, a tenth of the health still rounds to 75.
    frame();
    EXPECT_EQ(text->text, "75");
    frame(35);
    EXPECT_GT(pain->alpha, 0.1f) << "the overlay follows lost health";
    frame(150 - 36);  // 2.5 s of regeneration at 100 per second in all
    EXPECT_GE(pc->health(), 1000);
    EXPECT_LE(pc->health(), 1000 + 100.f / 60 + 1e-3f) << "one step may pass the maximum";
    frame(60);
    EXPECT_EQ(text->text, "100");
    EXPECT_NEAR(pain->alpha, 0, 0.01f);
}

TEST_F(SoldierTest, OverlayReachesTheLostShareWithoutRegeneration) {
    // Without regeneration 250 of 1000 stay lost, which gives the overlay a fixed target of 0.25.
    pc->regen = 0;
    frame();
    EXPECT_FLOAT_EQ(pain->alpha, 0) << "cleared at once when first active";
    pc->Damage(250);
    frame();
    // Each frame starts a new half-second fade from where the overlay is.
    EXPECT_NEAR(pain->alpha, 0.25f / 30, 1e-3f);
    frame(29);
    // Half a second is 30 frames, so each frame closes 1/30 of the remaining gap. After 30 frames
    // (29/30)^30, about 0.36 of it, is left and alpha is near 0.16.
    EXPECT_NEAR(pain->alpha, 0.25f * (1 - std::pow(29.f / 30, 30)), 2e-3f);
    frame(300);
    EXPECT_NEAR(pain->alpha, 0.25f, 1e-3f);
}

TEST_F(SoldierTest, HealthTextRoundsHalvesToEven) {
    pc->regen = 0;
    struct Case {
        float health;
        const char* text;
    };
    // The text is a tenth of the health: 55 gives 5.5 and goes to 6, 45 gives 4.5 and goes to 4,
    // and -15 gives -1.5 and goes to -2.
    const Case cases[] = {{55, "6"},     {45, "4"}, {754, "75"}, {756, "76"},
                          {1000, "100"}, {4, "0"},  {-15, "-2"}};
    for (const Case& c : cases) {
        pc->setHealth(c.health);
        frame();
        EXPECT_EQ(text->text, c.text) << c.health;
    }
}

TEST_F(SoldierTest, DamageKicksTheRecoilCameraAndRotatesTheHurtSounds) {
    frame();
    // Seeded so that random choices repeat from run to run.
    Random::seed(7);
    pc->Damage(30);
    EXPECT_NEAR(recoil->kick, 10, 1e-4f) << "damage / 3";
    ASSERT_TRUE(voice->isPlaying());
    EXPECT_EQ(pc->hurtsounds[0], voice->clip) << "the sound just played moves to index 0";
    EXPECT_NE(voice->clip, &hurt[0]);
    EXPECT_GE(voice->pitch, 0.9f);
    EXPECT_LE(voice->pitch, 1.0f);
    for (int i = 0; i < 20; ++i) {
        const audio::AudioClip* last = pc->hurtsounds[0];
        // Silenced before each hit, so the check does not depend on the earlier sound having
        // ended.
        voice->Stop();
        pc->Damage(1);
        EXPECT_NE(voice->clip, last) << "never the same sound twice in a row";
    }
    // No hurt sound below zero health (or while footsteps play), but the damage still counts.
    pc->setHealth(-1);
    voice->Stop();
    // No frame runs after setHealth(-1), so regeneration adds nothing and -1 - 5 gives exactly -6.
    pc->Damage(5);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_FLOAT_EQ(pc->health(), -6);
}

TEST_F(SoldierTest, DeathSpawnsTheBodyAndRemovesTheSoldier) {
    ObjectTemplate body{"DeadSoldier",
                        [](Engine& en) -> GameObject& { return en.createObject("DeadSoldier"); }};
    pc->Deadplayer = &body;
    soldier->transform().setPosition({3, 0.05f, 4});
    frame();
    pc->setHealth(0);
    // Keeps the health at zero until the next frame looks at it.
    pc->regen = 0;
    frame();
    GameObject* dead = e.find("DeadSoldier");
    ASSERT_NE(dead, nullptr);
    // The tolerance leaves room for settling from 0.05 onto the floor.
    EXPECT_NEAR(distance(dead->transform().position(), {3, 0.05f, 4}), 0, 0.1f);
    EXPECT_EQ(e.find("Soldier"), nullptr);
}

TEST_F(SoldierTest, HoldingJumpJumpsOncePerIntervalCountedFromTheLanding) {
    in.key("space", true);
    std::vector<float> takeoffs, landings;
    for (int i = 0; i < 60 * 6; ++i) {
        frame();
        if (pc->dojump) takeoffs.push_back(Time::time());
        if (pc->doland) landings.push_back(Time::time());
    }
    ASSERT_GE(takeoffs.size(), 3u);
    ASSERT_GE(landings.size(), 2u);
    // The soldier settles onto the floor in the first frame, so even the first jump waits 1.5 s
    // from that landing (the initial 1.2 s wait is overtaken).
    EXPECT_GT(takeoffs[0], 1.2f);
    for (size_t k = 0; k < takeoffs.size(); ++k) {
        // Between two takeoffs lie the flight and the wait, so the gap must exceed the wait alone.
        if (k > 0) {
            EXPECT_GT(takeoffs[k] - takeoffs[k - 1], 1.5f);
        }
        // The wait restarts in every airborne frame: each jump comes 1.5 s after the last landing.
        float lastLanding = -1;
        // Landings are stored in ascending order, so the last match is the latest one before this
        // takeoff; -1 remains if there was none.
        for (float l : landings)
            if (l < takeoffs[k]) lastLanding = l;
        ASSERT_GE(lastLanding, 0);
        // The tolerance is two and a half frames: after a landing at 2.0 s the takeoff must fall
        // between about 3.46 and 3.54 s.
        EXPECT_NEAR(takeoffs[k] - lastLanding, 1.5f, 2.5f / 60) << "jump " << k;
    }
}

TEST_F(SoldierTest, RunsOnlyWhileMovingForward) {
    struct Case {
        const char* key;
        bool runs;
    };
    for (const Case c : {Case{"a", false}, Case{"s", false}, Case{"d", false}, Case{"w", true}}) {
        SCOPED_TRACE(c.key);
        // Held in all four cases, so that only the direction key decides between speed 8 and speed
        // 4.
        in.key("left alt", true);  // "Fire2"
        in.key(c.key, true);
        frame(90);
        EXPECT_EQ(pc->running, c.runs);
        EXPECT_FLOAT_EQ(pc->currentSpeed(), c.runs ? 8.f : 4.f);
        in.key(c.key, false);
        in.key("left alt", false);
        // A second without keys ends the run, so the next case does not inherit it.
        frame(60);
        EXPECT_FALSE(pc->running);
    }
}

TEST_F(SoldierTest, CrouchTogglesOnlyWithHeadroom) {
    frame(3);
    // One frame down and one frame up make each call a separate press instead of a key that stays
    // held.
    auto pressCrouch = [&] {
        in.key("c", true);
        frame();
        in.key("c", false);
        frame();
    };
    pressCrouch();
    ASSERT_TRUE(pc->isCrouching());
    frame();
    EXPECT_FLOAT_EQ(cc->height, 1);
    EXPECT_FALSE(pc->canrun);
    EXPECT_FALSE(pc->canclimb);
    ceilingAt(1.5f);  // within the 2.2 units above the feet
    pressCrouch();
    EXPECT_TRUE(pc->isCrouching()) << "no room to stand up";
    frame(120);
    EXPECT_NEAR(camera->transform().localPosition().y, 0.9f, 0.01f)
        << "the camera sank to the crouched height";
    e.destroy(*e.find("Ceiling"));
    frame();
    pressCrouch();
    EXPECT_FALSE(pc->isCrouching());
    frame();
    EXPECT_FLOAT_EQ(cc->height, 2);
    // The standing soldier, 2 high, fits under 2.1, but the ceiling is still inside the 2.2 units
    // of headroom, which blocks the toggle.
    ceilingAt(2.1f);
    pressCrouch();
    EXPECT_FALSE(pc->isCrouching()) << "under a low ceiling the soldier does not crouch either";
}

// The parameter pairs the number of quarter-second frames in the air with the damage expected on
// landing.
class FallTest : public SoldierTest, public ::testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(FallTest, LandingHurtsOnlyAfterTheThreshold) {
    // Quarter-second frames so that the airborne time is exact.
    e.destroy(*floor);
    e.destroy(*soldier);
    frame();
    build({0, 100, 0});
    pc->falldamage = 10;
    pc->regen = 0;
    auto [frames, damage] = GetParam();
    // One frame fewer, because the landing frame counts as air time too: 12 means 11 falling
    // frames and the landing one, 3 s in all.
    frame(frames - 1, 0.25f);
    ASSERT_FALSE(cc->isGrounded());
    // Ground appears just below the falling soldier; he lands on it in the next frame's move.
    auto& ground = e.createObject("Ground");
    // The box is 1 thick, so its top ends up 1 unit below the soldier's position.
    ground.transform().setPosition(soldier->transform().position() - Vec3{0, 1.5f, 0});
    ground.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {50, 1, 50}; });
    frame(1, 0.25f);
    ASSERT_TRUE(cc->isGrounded());
    EXPECT_TRUE(pc->doland);
    EXPECT_FLOAT_EQ(pc->health(), 1000 - damage);
}

INSTANTIATE_TEST_SUITE_P(AirTimes, FallTest,
                         ::testing::Values(std::pair{8, 0.f},    // exactly 2 s: the threshold itself
                                           std::pair{12, 60.f},  // 3 s × 10 × 2
                                           std::pair{4, 0.f}),
                         [](const auto& info) {
                             // Names each case by its air time in milliseconds, so 8 frames give
                             // Airborne2000ms.
                             return "Airborne" + std::to_string(info.param.first * 250) + "ms";
                         });

TEST_F(SoldierTest, OnALadderWithoutInputTheSoldierDriftsToTheAnchorAndStops) {
    // With the floor gone nothing but the ladder can hold the soldier up, so a steady height shows
    // that gravity is not acting.
    e.destroy(*floor);
    e.destroy(*soldier);
    frame();
    build({0, 50, 0});
    auto& anchor = e.createObject("LadderAnchor");
    // Being ten units lower, the anchor would drag the soldier down if its height were followed as
    // well as its x and z.
    anchor.transform().setPosition({0.6f, 40, 0.3f});  // on the ladder's axis, below the soldier
    auto& ladder = e.createObject("Ladder");
    ladder.transform().setPosition({0, 50, 0});
    ladder.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) {
        b.isTrigger = true;
        // The trigger reaches from y = 47 to 53, so the soldier at 50 starts inside it.
        b.size = {4, 6, 4};
    });
    ladder.AddComponent<game::ladder>([&](game::ladder& l) { l.anchor = &anchor; });
    frame(3);
    ASSERT_TRUE(pc->climbladder);
    EXPECT_TRUE(rot->climb);
    EXPECT_TRUE(inv->hideweapons);
    frame(60);
    Vec3 p = soldier->transform().position();
    EXPECT_LE(std::hypot(p.x - 0.6f, p.z - 0.3f), 0.05f) << "drawn onto the ladder";
    EXPECT_NEAR(p.y, 50, 0.05f) << "neither up nor down without input";
    Vec3 rest = soldier->transform().position();
    frame(30);
    EXPECT_NEAR(distance(soldier->transform().position(), rest), 0, 1e-4f) << "no drift, no gravity";
    // Climbing up with "Vertical".
    in.key("w", true);
    frame(30);
    EXPECT_GT(soldier->transform().position().y, rest.y + 0.5f);
}

}  // namespace
