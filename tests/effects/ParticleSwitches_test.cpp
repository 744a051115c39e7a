// The components that switch particle effects: the effect list, the replay key and the toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "effects/magicEffectButton.h"
#include "effects/toggleControlSingle.h"
#include "effects/toggleParticleSystem.h"
#include "platform/input/Input.h"

namespace {

using eng::render::ParticleSystem;
using namespace game::effects;

class ParticleSwitchesTest : public effects_test::EffectsTest {
  protected:
    // A looping effect with a child system, as effects are usually built.
    ParticleSystem& effect(const char* name, bool active = true) {
        auto& go = object(name);
        auto& ps = go.AddComponent<ParticleSystem>([](ParticleSystem& p) { p.emission.rateOverTime = 50; });
        object("Sparks", &go).AddComponent<ParticleSystem>();
        // Switched off only after the child system is in place, so an inactive effect is still
        // complete.
        go.SetActive(active);
        return ps;
    }
};

class EffectListTest : public ParticleSwitchesTest {
  protected:
    void SetUp() override {
        ParticleSwitchesTest::SetUp();
        // The effects start inactive, so whichever one shows after the first frame was switched on
        // by the list.
        for (const char* n : {"Fire", "Smoke", "Magic"}) systems.push_back(&effect(n, false));
        toggle = &object("Toggle").AddComponent<eng::ui::Toggle>();
        label = &object("Label").AddComponent<eng::ui::Text>();
        list = &object("Effects").AddComponent<toggleControlSingle>([&](toggleControlSingle& t) {
            for (auto* s : systems) t.effects.push_back(&s->gameObject());
            t.toggleButton = toggle;
            t.toggleText = label;
        });
        frames(1);
    }
    // Which effects show and play: '*' on and playing, '.' off and stopped, '?' anything else.
    std::string state() const {
        std::string s;
        for (auto* ps : systems) {
            const bool on = ps->gameObject().activeSelf();
            // An effect that is active but stopped, or inactive but still playing, gives '?',
            // which no expected string contains. Comparing strings thus checks the object and its
            // particle system together.
            s += on && ps->isPlaying() ? '*' : !on && !ps->isPlaying() ? '.' : '?';
        }
        return s;
    }
    std::vector<ParticleSystem*> systems;
    eng::ui::Toggle* toggle = nullptr;
    eng::ui::Text* label = nullptr;
    toggleControlSingle* list = nullptr;
};

TEST_F(EffectListTest, StartsOnTheFirstEffectWithItsSystemsCollected) {
    ASSERT_EQ(list->ps.size(), 3u);
    // The collected systems must keep the order of the effects, since count selects by position.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list->ps[i].get(), systems[i]);
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(state(), "*..");
    EXPECT_EQ(label->text, "Fire (GameObject)");
    // Four frames of 0.125 s make half a second, in which a rate of 50 per second emits about 25
    // particles.
    frames(4);
    EXPECT_GT(systems[0]->particleCount(), 0);
}

TEST_F(EffectListTest, NextAndPrevWrapBothWaysAndSwitchTheToggleOn) {
    const struct {
        bool forward;  // next() or prev()
        int32_t count;
        const char* shown;
        const char* label;
    } table[] = {{false, 2, "..*", "Magic (GameObject)"}, {true, 0, "*..", "Fire (GameObject)"},
                 {true, 1, ".*.", "Smoke (GameObject)"},  {true, 2, "..*", "Magic (GameObject)"},
                 {true, 0, "*..", "Fire (GameObject)"},   {false, 2, "..*", "Magic (GameObject)"},
                 {false, 1, ".*.", "Smoke (GameObject)"}};
    int step = 0;
    for (const auto& row : table) {
        // Switched off before each step, so finding it on afterwards shows that next() or prev()
        // did it.
        toggle->setIsOn(false);
        if (row.forward)
            list->next();
        else
            list->prev();
        ++step;
        EXPECT_EQ(list->count, row.count) << "step " << step;
        EXPECT_EQ(state(), row.shown) << "step " << step;
        EXPECT_EQ(label->text, row.label) << "step " << step;
        EXPECT_TRUE(toggle->isOn()) << "step " << step;
    }
}

TEST_F(EffectListTest, TheToggleSwitchesTheSelectedEffect) {
    list->next();
    toggle->setIsOn(false);
    // onOff() reads the toggle and acts on the selected effect only. The selection survives being
    // switched off: the same middle effect comes back below.
    list->onOff();
    EXPECT_EQ(state(), "...");
    EXPECT_FALSE(systems[1]->isPlaying());  // children included
    toggle->setIsOn(true);
    list->onOff();
    EXPECT_EQ(state(), ".*.");
}

TEST_F(ParticleSwitchesTest, ReplayKeyRestartsTheEffectOnlyOnceItHasDiedOut) {
    auto& ps = object("Burst").AddComponent<ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.25f;
    ps.main.startLifetime = 0.5f;
    ps.emission.rateOverTime = 0;
    // Eight particles at time 0 and none after that, so the count tells whether the effect was
    // restarted.
    ps.emission.bursts = {{0, 8}};
    auto& magic =
        ps.gameObject().AddComponent<magicEffectButton>([](magicEffectButton& m) { m.button = "space"; });
    frames(1);
    // Held back until asked for.
    EXPECT_FALSE(ps.isAlive());
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(magic.ps.get(), &ps);

    auto& in = eng::input::InputState::of(e);
    // A tap takes two frames, 0.25 s in all. That is less than the 0.5 s lifetime, so the whole
    // burst is still alive when it is counted.
    auto tap = [&] {
        in.key("space", true);
        frames(1);
        in.key("space", false);
        frames(1);
    };
    tap();
    ASSERT_TRUE(ps.isAlive());
    const int live = ps.particleCount(false);
    // Has to stop the test on failure, as the particle buffers below are sized for exactly eight.
    ASSERT_EQ(live, 8);
    // A press while particles are alive changes nothing.
    std::vector<eng::render::Particle> before(8), after(8);
    ps.getParticles(before);
    // The burst is at most 0.25 s old here, so this press and its frame still fall within its
    // lifetime. A restart would put the remaining lifetime back up, whereas the check below
    // expects it to have gone down.
    in.key("space", true);
    frames(1);
    in.key("space", false);
    ps.getParticles(after);
    EXPECT_EQ(ps.particleCount(false), live);
    EXPECT_LT(after[0].remainingLifetime, before[0].remainingLifetime) << "the same particles, a frame older";
    frames(8);  // 1 s: the burst has died out
    EXPECT_FALSE(ps.isAlive());
    // Called directly, without the key, the same restart must work once the burst is gone.
    magic.offOnButton();
    frames(1);
    EXPECT_EQ(ps.particleCount(false), 8);
}

TEST_F(ParticleSwitchesTest, ToggleParticleSystemPlaysAndStops) {
    auto& ps = effect("Rain");
    auto& toggle = object("RainToggle").AddComponent<eng::ui::Toggle>();
    auto& t = ps.gameObject().AddComponent<toggleParticleSystem>(
        [&](toggleParticleSystem& c) { c.toggleButton = &toggle; });
    // Checked before any frame runs: the component must find the system on its own object as it is
    // added.
    EXPECT_EQ(t.ps.get(), &ps);
    // The last row turns off a system that the row before has just shown to be playing, so the
    // stop is tested for real.
    const struct { bool on, playing; } table[] = {{false, false}, {true, true}, {false, false}};
    for (const auto& row : table) {
        // Set without notifying, so that the explicit onOff() call is what makes the change.
        toggle.setIsOnWithoutNotify(row.on);
        t.onOff();
        EXPECT_EQ(ps.isPlaying(), row.playing) << row.on;
        EXPECT_EQ(ps.isEmitting(), row.playing) << row.on;
    }
}

}  // namespace
