// The dispersal effects in the gameplay scenes: the eliminated target's portrait on the win screen,
// and enemy bodies breaking apart as they are removed.
#include <gtest/gtest.h>

#include "MissionScenarioFixture.h"
#include "effects/dispersePixels.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

namespace missiontest {
namespace {

using namespace eng;
using game::effects::dispersePixels;

class WinDispersal : public MissionScenario {
  protected:
    dispersePixels* on(const char* objectName) {
        for (auto* d : rt->engine().findObjectsOfType<dispersePixels>(true))
            if (d->gameObject().name == objectName) return d;
        return nullptr;
    }
};

TEST_F(WinDispersal, TheTargetsPortraitFallsApartOnTheWinScreen) {
    ASSERT_EQ(runFile("mission_city_win_dispersal.json"), 0);

    dispersePixels* portrait = on("killedWinEffect");
    ASSERT_NE(portrait, nullptr);
    ASSERT_TRUE(portrait->isActiveAndEnabled()) << "it runs while the win effect shows";
    EXPECT_FALSE(portrait->gameObject().GetComponent<ui::Image>()->enabled()) << "the picture is gone";
    GameObject* clone = portrait->particleClone(0);
    ASSERT_NE(clone, nullptr);
    EXPECT_GT(clone->GetComponent<render::ParticleSystem>()->particleCount(), 500) << "its pieces fly";

    // The win effect closes: the picture is back for the next time.
    runner->waitSeconds(3.0);
    EXPECT_TRUE(portrait->gameObject().GetComponent<ui::Image>()->enabled());
}

TEST_F(WinDispersal, AnEnemyBodyBreaksApartAsItIsRemoved) {
    const char* steps = R"([
      {"pref": {"key": "battlemode", "int": 2}},
      {"pref": {"key": "UnlockLevelModeString", "string": "UnlockLevelMode2"}},
      {"pref": {"key": "UnlockCurrentLevelString", "string": "Mode2CurrentLevel"}},
      {"pref": {"key": "Mode2CurrentLevel", "int": 1}},
      {"load": "City GP"},
      {"wait": 4.1},
      {"wait": 2.5},
      {"press": "OkButton"},
      {"wait": 1.0},
      {"kill": {"enemy": "Enemy1", "headshot": false}},
      {"wait": 5.5}
    ])";
    ASSERT_EQ(run(steps), 0);
    ObjRef body = rt->engine().find("Enemy1");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetComponent<dispersePixels>(), nullptr);
    // Six seconds after its death.
    for (int i = 0; i < 20 && body && !body->GetComponent<dispersePixels>(); ++i) runner->waitSeconds(0.1);
    ASSERT_TRUE(body);
    auto* d = body->GetComponent<dispersePixels>();
    ASSERT_NE(d, nullptr) << "the body is breaking apart";
    runner->waitSeconds(0.2);
    int particles = 0, shown = 0;
    for (size_t i = 0; i < d->targetObject.size(); ++i) {
        if (GameObject* c = d->particleClone(i))
            particles += c->GetComponent<render::ParticleSystem>()->particleCount();
        if (GameObject* t = d->targetObject[i].get()) shown += t->GetComponent<render::Renderer>()->enabled();
    }
    // A body far down the street covers few pixels of the capture: only the particles over them live.
    EXPECT_GT(particles, 100);
    EXPECT_EQ(shown, 0) << "its parts are hidden";
    runner->waitSeconds(3.0);
    EXPECT_TRUE(body) << "while its particles fly";
    runner->waitSeconds(1.0);
    EXPECT_FALSE(body) << "and then it is gone";
}

}  // namespace
}  // namespace missiontest
