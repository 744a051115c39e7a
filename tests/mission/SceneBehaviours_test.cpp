// The small behaviours the gameplay scenes attach to their objects: the fly-over camera and its
// mode-3 turn, the camera cycle, self-hiding effects, the muzzle flash, per-level scenery and the
// global volume, each on a bare engine with the mode and level in an in-memory save.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "mission/HideObject.h"
#include "mission/SaveEvent.h"
#include "mission/assignflare.h"
#include "mission/disableMuzzle.h"
#include "mission/effecttransition.h"
#include "mission/environment_manager.h"
#include "mission/fadeEffect.h"
#include "mission/globalVolumeTuner.h"
#include "mission/hidefadeeffect.h"
#include "mission/liveAnimation.h"
#include "mission/moveCamera.h"
#include "mission/playEffect.h"
#include "mission/smokingscript.h"
#include "mission/weaponActive.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Selectable.h"
#include "player/TouchRotation.h"
#include "support/EngineFixture.h"
#include "support/RecordingAds.h"

namespace {

using namespace eng;
using namespace game;

class Behaviours : public testsupport::EngineFixture {
  public:
    void SetUp() override {
        Log::setConsole(false);
        setPrefs(store.get());
    }
    void TearDown() override {
        setPrefs(nullptr);
        Log::setConsole(true);
    }
    void play(int mode, int level) {
        prefs().setInt("battlemode", mode);
        prefs().setString("UnlockCurrentLevelString", "ModeCurrentLevel");
        prefs().setInt("ModeCurrentLevel", level);
    }
    GameObject& object(const std::string& name, bool active = true) {
        auto& go = e.createObject(name);
        go.SetActive(active);
        return go;
    }
    // Steps until `seconds` of game time have passed since the scene began.
    void runTo(float seconds) {
        while (e.time().time < seconds - 1e-4) frame();
    }
    // Heading (rotation about the vertical axis) in [0, 360).
    static float heading(const GameObject& go) {
        return mathf::repeat(go.transform().eulerAngles().y, 360.f);
    }

    std::unique_ptr<PrefStore> store = PrefStore::inMemory();
};

// A fly-over camera with one start and end point per level index up to `levels`; level i starts at
// (i, 10, 0) facing heading 0 and ends at (i, 10, 40).
struct FlyoverRig {
    GameObject* cam = nullptr;
    moveCamera* mc = nullptr;
};
FlyoverRig flyover(Engine& e, int levels, bool turns) {
    FlyoverRig r;
    auto& cam = e.createObject("level_cutscene_camera");
    cam.SetActive(false);
    std::vector<ObjRef> from, to;
    for (int i = 0; i < levels; ++i) {
        auto& a = e.createObject("From" + std::to_string(i));
        a.transform().setPosition({static_cast<float>(i), 10, 0});
        auto& b = e.createObject("To" + std::to_string(i));
        b.transform().setPosition({static_cast<float>(i), 10, 40});
        from.push_back(&a);
        to.push_back(&b);
    }
    r.mc = &cam.AddComponent<moveCamera>([&](moveCamera& m) {
        m.initialPoint = from;
        m.ReachPoint = to;
        m.movespeed = 4;
        m.isPlayThisAnim = turns;
        m.rotationValue = 60;  // the scene's own turn, for levels without one of their own
        m.animationTime = 3;
    });
    r.cam = &cam;
    return r;
}

TEST_F(Behaviours, TheFlyoverStartsAtTheLevelsPointAndGlidesToItsEndInItsTime) {
    play(2, 3);
    auto rig = flyover(e, 5, false);
    rig.cam->transform().setPosition({99, 99, 99});
    rig.cam->SetActive(true);
    EXPECT_TRUE(rig.mc->isonce);
    EXPECT_EQ(rig.cam->transform().position(), (Vec3{3, 10, 0})) << "placed at level 3's start";
    runTo(2.f);
    EXPECT_NEAR(rig.cam->transform().position().z, 20.f, 0.4f) << "linear: halfway at half time";
    runTo(5.f);
    EXPECT_EQ(rig.cam->transform().position(), (Vec3{3, 10, 40}));
}

TEST_F(Behaviours, TheFlyoverTurnsOnlyInModeThreeToTheLevelsHeadingAfterTwoSeconds) {
    struct Case {
        int mode, level;
        bool turns;
        float at2, at7;  // heading at 2 s and 7 s after enabling
        float halfway;   // the time the turn is half done; 0: no turn
    } cases[] = {
        {3, 0, true, 0, 131, 4.5f},                             // five seconds for level 0
        {3, 5, true, 0, 139.96f, 4.f},                          // -220.04, four seconds
        {3, 18, true, 0, 36.8f, 4.f},                           // -323.2
        {3, 25, true, 0, 60, 3.5f},                             // no entry of its own: the scene's 60 in 3 s
        {1, 0, true, 0, 0, 0},                                  // mode 1 never turns
        {2, 5, true, 0, 0, 0},         {3, 0, false, 0, 0, 0},  // nor a camera that is not set to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " level " << c.level);
        Engine local;
        local.makeCurrent();
        play(c.mode, c.level);
        auto rig = flyover(local, 26, c.turns);
        rig.cam->SetActive(true);
        auto to = [&](float t) {
            while (local.time().time < t - 1e-4) local.step(1.f / 60.f);
        };
        to(1.9f);
        EXPECT_NEAR(heading(*rig.cam), c.at2, 0.01f) << "still before 2 s";
        if (c.halfway > 0) {
            to(c.halfway);
            EXPECT_NEAR(mathf::deltaAngle(heading(*rig.cam), mathf::deltaAngle(0, c.at7) / 2), 0, 2.f)
                << "linear: half the turn at half its time";
        }
        to(7.f);
        EXPECT_NEAR(mathf::deltaAngle(heading(*rig.cam), c.at7), 0, 0.05f);
        EXPECT_EQ(rig.cam->transform().position(), (Vec3{static_cast<float>(c.level), 10, 40}))
            << "it moves in every mode";
        e.makeCurrent();
    }
}

TEST_F(Behaviours, DisablingTheFlyoverPausesItsMoveAndTurnWhereTheyAre) {
    play(3, 0);
    auto rig = flyover(e, 1, true);
    rig.cam->SetActive(true);
    runTo(3.f);
    rig.cam->SetActive(false);
    const Vec3 at = rig.cam->transform().position();
    const float h = heading(*rig.cam);
    EXPECT_GT(h, 1.f) << "the turn had begun";
    runTo(10.f);
    EXPECT_EQ(rig.cam->transform().position(), at);
    EXPECT_FLOAT_EQ(heading(*rig.cam), h);
    // Enabled again it starts over from the level's start point.
    rig.cam->SetActive(true);
    EXPECT_EQ(rig.cam->transform().position(), (Vec3{0, 10, 0}));
    runTo(17.5f);  // 2 s of delay and 5 s of turn from the new enable
    EXPECT_EQ(rig.cam->transform().position(), (Vec3{0, 10, 40}));
    EXPECT_NEAR(mathf::deltaAngle(heading(*rig.cam), 131), 0, 0.05f);
}

TEST_F(Behaviours, LiveAnimationCyclesItsCamerasAndStopsOnCameraZero) {
    GameObject* cams[3] = {&object("Cam0", false), &object("Cam1", false), &object("Cam2", false)};
    auto& holder = object("LiveCams", false);
    auto& live = holder.AddComponent<liveAnimation>();
    live.cams = {cams[0], cams[1], cams[2]};
    auto shown = [&] {
        std::string s;
        for (auto* c : cams) s += c->activeSelf() ? '1' : '0';
        return s;
    };
    holder.SetActive(true);
    EXPECT_EQ(shown(), "100");
    struct Step {
        float t;
        const char* cams;
    } steps[] = {{9.9f, "100"},  {10.1f, "010"}, {19.9f, "010"},
                 {20.1f, "001"}, {30.1f, "100"}, {40.1f, "010"}};
    for (const auto& s : steps) {
        runTo(s.t);
        EXPECT_EQ(shown(), s.cams) << "at " << s.t << " s";
    }
    // Mid-cycle (camera 1 showing): only camera 0 is left on, and nothing switches later.
    holder.SetActive(false);
    EXPECT_EQ(shown(), "100");
    runTo(80.f);
    EXPECT_EQ(shown(), "100");
    // Enabled again, the cycle starts over from camera 0.
    holder.SetActive(true);
    runTo(89.9f);
    EXPECT_EQ(shown(), "100");
    runTo(90.1f);
    EXPECT_EQ(shown(), "010");
}

TEST_F(Behaviours, SmokeComesOnInTwoSteps) {
    auto& a = object("Smoke1", false);
    auto& b = object("Smoke2", false);
    object("SmokeCam").AddComponent<smokingscript>().particleobjects = {&a, &b};
    runTo(6.4f);
    EXPECT_FALSE(a.activeSelf());
    runTo(6.6f);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    runTo(9.6f);
    EXPECT_TRUE(b.activeSelf());
}

// Effect objects that hide (themselves or their effect) a fixed time after each enable.
TEST_F(Behaviours, SelfHidingEffectsReArmOnEveryEnable) {
    struct Case {
        const char* name;
        float seconds;
        // Puts the behaviour on `holder`; returns the object that is hidden.
        std::function<GameObject&(Behaviours&, GameObject& holder)> attach;
    } cases[] = {
        {"HideObject", 3.f,
         [](Behaviours&, GameObject& h) -> GameObject& {
             h.AddComponent<HideObject>();
             return h;
         }},
        {"HideObject with its own time", 1.5f,
         [](Behaviours&, GameObject& h) -> GameObject& {
             h.AddComponent<HideObject>().time = 1.5f;
             return h;
         }},
        {"effecttransition", 0.8f,
         [](Behaviours& t, GameObject& h) -> GameObject& {
             auto& fx = t.object("Effect", false);
             h.AddComponent<effecttransition>().effect = &fx;
             return fx;
         }},
        {"hidefadeeffect", 0.2f,
         [](Behaviours&, GameObject& h) -> GameObject& {
             h.AddComponent<hidefadeeffect>();
             return h;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float t0 = static_cast<float>(e.time().time);
        auto& holder = object(std::string(c.name) + "Holder", false);
        GameObject& hidden = c.attach(*this, holder);
        holder.SetActive(true);
        EXPECT_TRUE(hidden.activeSelf());
        runTo(t0 + c.seconds - 0.05f);
        EXPECT_TRUE(hidden.activeSelf());
        runTo(t0 + c.seconds + 0.05f);
        EXPECT_FALSE(hidden.activeSelf());
        // Shown again, it hides again after the same time, counted from the new enable.
        holder.SetActive(false);
        runTo(t0 + c.seconds + 1.f);
        holder.SetActive(true);
        EXPECT_TRUE(hidden.activeSelf());
        runTo(t0 + 2 * c.seconds + 0.95f);
        EXPECT_TRUE(hidden.activeSelf());
        runTo(t0 + 2 * c.seconds + 1.05f);
        EXPECT_FALSE(hidden.activeSelf());
        // Switched off and on before its time: the earlier wait does not cut the new one short.
        const float t1 = static_cast<float>(e.time().time);
        holder.SetActive(false);
        holder.SetActive(true);
        runTo(t1 + c.seconds * 0.6f);
        holder.SetActive(false);
        holder.SetActive(true);
        runTo(t1 + c.seconds * 1.5f);
        EXPECT_TRUE(hidden.activeSelf()) << "hides only after a whole wait from the last enable";
        runTo(t1 + c.seconds * 1.6f + 0.05f);
        EXPECT_FALSE(hidden.activeSelf());
        holder.SetActive(false);
    }
}

TEST_F(Behaviours, TheMuzzleFlashShowsBrieflyInTheSnowAndNeverInTheCity) {
    struct Case {
        int mode;
        bool shownAtOnce, shownAfter50ms, shownAfter150ms;
    } cases[] = {{1, true, true, false}, {2, false, false, false}, {3, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
        play(c.mode, 0);
        auto& flash = object("Muzzleflash" + std::to_string(c.mode), false);
        flash.AddComponent<disableMuzzle>();
        const float t0 = static_cast<float>(e.time().time);
        flash.SetActive(true);  // the first shot
        frame();
        EXPECT_EQ(flash.activeSelf(), c.shownAtOnce);
        runTo(t0 + 0.05f);
        EXPECT_EQ(flash.activeSelf(), c.shownAfter50ms);
        runTo(t0 + 0.15f);
        EXPECT_EQ(flash.activeSelf(), c.shownAfter150ms);
    }
}

TEST_F(Behaviours, TheEnvironmentHidesAndShowsTheSceneryOfTheCurrentLevel) {
    struct Case {
        int level;
        const char* shown;  // trees, cars, tower
    } cases[] = {{0, "011"}, {1, "101"}, {2, "110"}, {7, "111"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        Engine local;
        local.makeCurrent();
        play(1, c.level);
        GameObject* o[3] = {&local.createObject("Trees"), &local.createObject("Cars"),
                            &local.createObject("Tower")};
        o[2]->SetActive(false);
        auto& env = local.createObject("GP_Env");
        env.AddComponent<environment_manager>().TotalLevels = {
            {{o[0]}, {o[2]}},        // level 0: trees off, tower on
            {{o[1]}, {o[2]}},        // level 1: cars off, tower on
            {{o[2], o[0]}, {o[0]}},  // level 2: shown wins over hidden
        };
        local.step(1.f / 60.f);
        std::string s;
        for (auto* go : o) s += go->activeSelf() ? '1' : '0';
        // A level without an entry changes nothing (the tower stays as the scene had it).
        EXPECT_EQ(s, c.level == 7 ? "110" : c.shown);
        e.makeCurrent();
    }
}

TEST_F(Behaviours, TheVolumeTunerSilencesTheSceneUntilItsSliderMoves) {
    const float before = audio::AudioListener::volume();
    auto& ui = object("VolumeSlider");
    auto& slider = ui.AddComponent<ui::Slider>();
    slider.setValueWithoutNotify(0.7f);
    auto& tuner = object("VolumeTuner").AddComponent<globalVolumeTuner>();
    tuner.mainSlider = &slider;
    audio::AudioListener::setVolume(1);
    frame();
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0.f) << "silent from the first frame";
    frame();
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0.f) << "whatever the slider shows";
    tuner.slider();
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0.7f);
    slider.setValueWithoutNotify(0.25f);
    tuner.slider();
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0.25f);
    audio::AudioListener::setVolume(before);
}

TEST_F(Behaviours, AnEffectObjectPlaysItsParticlesEachTimeItIsSwitchedOn) {
    auto& fx = object("Sparks", false);
    auto& ps = fx.AddComponent<render::ParticleSystem>(
        [](render::ParticleSystem& p) { p.main.playOnAwake = false; });
    fx.AddComponent<playEffect>();
    fx.SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    runTo(1.f);
    EXPECT_GT(ps.particleCount(), 0);
    fx.SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    fx.SetActive(true);
    EXPECT_TRUE(ps.isPlaying()) << "and again when reused";
    EXPECT_LT(ps.time(), 0.1f) << "from the start";
}

// Behaviours that act on enable, on disable or once after a delay.
TEST_F(Behaviours, OneStepBehavioursActAtTheirMoment) {
    auto& ads = installAds<testsupport::RecordingAds>(e);
    auto& marker = object("Marker", false);
    marker.AddComponent<SaveEvent>().Eventname = "reached_marker";
    marker.SetActive(true);
    marker.SetActive(false);
    marker.SetActive(true);
    EXPECT_EQ(ads.events, (std::vector<std::string>{"reached_marker", "reached_marker"}))
        << "on every enable";

    auto& weapon = object("Weapon", false);
    weapon.AddComponent<weaponActive>();
    weapon.SetActive(true);
    EXPECT_NE(weapon.GetComponent<TouchRotation>(), nullptr);
    weapon.SetActive(false);
    frame();
    EXPECT_EQ(weapon.GetComponent<TouchRotation>(), nullptr);

    auto& lamp = object("Lamp");
    auto& light = lamp.AddComponent<render::Light>();
    auto flare = std::make_shared<render::Flare>(render::Flare{"sun"});
    lamp.AddComponent<render::LensFlare>().flare = flare;
    auto& assign = lamp.AddComponent<assignflare>();
    const float t0 = static_cast<float>(e.time().time);
    runTo(t0 + 0.95f);
    EXPECT_EQ(light.flare, nullptr);
    runTo(t0 + 1.05f);
    EXPECT_EQ(light.flare, flare);
    EXPECT_TRUE(assign.isCallOnce);

    auto& fade = object("Fade", false);
    fade.AddComponent<fadeEffect>();
    ObjRef fadeRef = &fade;
    const float t1 = static_cast<float>(e.time().time);
    fade.SetActive(true);
    runTo(t1 + 1.95f);
    EXPECT_TRUE(fadeRef.get());
    runTo(t1 + 2.05f);
    EXPECT_FALSE(fadeRef.get()) << "destroyed, not just hidden";
}

}  // namespace
