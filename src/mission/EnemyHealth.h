#pragma once
// How a target in a mission takes bullets: enemies, civilians (objects named "public") and bombs
// (named "Bomb") carry it on their root, with hit boxes on their colliders.
//
// A killing hit plays the death (the body's death animation and a fall), switches the enemy's gun,
// path and map marker off and reports the kill to the kill counter, once per enemy. A hit in the
// head first reaches the kill counter's headshot bonus. Hitting an enemy that carries a bomb (a
// child named "bomb") marks the mission ("isEnemyHit" 2). In modes 2 and 3, killing a civilian or
// setting off a bomb fails the mission. An enemy that reaches a goal (a trigger tagged "gameover")
// fails it too, at once, or after a short scripted moment (`goalScene`) through callgameover.
// A blast's "Damage" takes health as a body hit would.
#include <string>

#include "platform/ballistics/Ballistics.h"
#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "state/FailReason.h"

namespace game {

class EnemyHealth : public eng::Component, public eng::ballistics::BulletReceiver {
  public:
    static constexpr std::string_view kTypeName = "EnemyHealth";

    float health = 100;
    std::string deathState = "death";
    float corpseSeconds = 6.f;  // the body is removed this long after death
    bool goalScene = false;     // on reaching its goal: a scripted moment, then callgameover
    std::string goalState = "celebrate";
    FailReason goalReason = FailReason::TargetEscaped;  // what reaching its goal means
    const eng::ObjectTemplate* deathEffect = nullptr;   // blood, an explosion for a bomb

    bool isDead() const { return dead_; }
    bool reachedGoal() const { return goal_; }
    // The enemy kinds that count as kills (not civilians, not bombs).
    bool countsAsKill() const;

    bool wouldKill(const eng::ballistics::BulletHit& hit) const override;
    void OnBulletHit(const eng::ballistics::BulletHit& hit) override;
    void OnTriggerEnter(const eng::Contact& c) override;

    // Damage that is not a bullet (a nearby blast): kills when it takes the health, never a headshot.
    void Damage(float amount);
    // Kills at once, as a bullet of that part would (scripted deaths).
    void Kill(bool headshot);
    void removeCorpse();

    static void reflect(eng::TypeBuilder<EnemyHealth>& b);

  private:
    void die(const eng::ballistics::BulletHit* hit);
    bool dead_ = false;
    bool goal_ = false;
};

}  // namespace game
