#pragma once
// The player's health: a fixed loss per enemy hit that depends on the mode and level, a short blood
// flash, and mission failure (once) when health falls to its minimum. Hits count only once the
// mission has started (changeValueofBlood).
//
// Every hit gets a flash of its own: the blood shows at full strength and fades out over
// `kBloodSeconds`; a hit during a flash starts a new one at full strength, so the player sees each
// hit, however close together they come.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class PlayerHealth;

struct HealthRow {
    int maxHealth;
    float curHealth;
    float minHealth;
};
// Health by mode, and the health lost per hit by mode and level index (0 where the player cannot be
// hurt).
HealthRow healthForMode(int mode);
float healthLossPerHit(int mode, int level);

class Health : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "Health";

    float curHealth = 0;
    int maxHealth = 100;
    eng::Ref<PlayerHealth> healthBar;
    eng::ObjRef playerblood;

    static constexpr float kBloodSeconds = 0.5f;

    void Start() override;
    void Update() override;

    void changeValueofBlood() { isBloodDisabledAtSTART = true; }
    void DamagePlayer(float damage);
    void hideBlood();

    bool isGameOver() const { return gameover; }
    bool damageOn() const { return isBloodDisabledAtSTART; }
    float lossPerHit() const { return damageValNew; }
    float minimum() const { return minHealth; }

    static void reflect(eng::TypeBuilder<Health>& b) {
        b.field("curHealth", &Health::curHealth)
            .field("maxHealth", &Health::maxHealth)
            .field("gameover", &Health::gameover)
            .field("damageValNew", &Health::damageValNew)
            .op("changeValueofBlood", &Health::changeValueofBlood)
            .op("DamagePlayer", &Health::DamagePlayer)
            .op("hideBlood", &Health::hideBlood);
    }

  private:
    void showBlood(bool on);
    void fadeBlood();
    float bloodAlpha_ = -1;   // the image's own strength, read when it first shows
    float bloodShownAt_ = 0;  // game time of the hit whose flash shows
    bool flashing_ = false;
    bool gameover = false;
    bool isshowblood = false;
    float damageValNew = 0;
    bool isBloodDisabledAtSTART = false;
    float minHealth = 0;
};

}  // namespace game
