// The player's health: the loss per hit by mode and level, the failure (once), the blood flash
// and the health bar.
#include "EnemiesFixture.h"
#include "enemies/PlayerHealth.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace enemies_test {
namespace {

using PlayerHealthTest = MissionWorld;

// Each row deals one hit fewer than its limit, expects no failure, then deals the last hit and
// expects exactly one. Rows with 0 expect none at all.
TEST_F(PlayerHealthTest, HitsToFailByModeAndLevel) {
    struct Case {
        int mode, level;
        int hitsToFail;  // 0: never
    } cases[] = {{2, 24, 8}, {2, 37, 16}, {1, 0, 75}, {3, 24, 8}, {3, 37, 16}, {2, 10, 0}, {3, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " level " << c.level);
        mission(c.mode, c.level);
        auto& h = player();
        frames(1);
        // Hits take nothing until this call, as the next test shows, so without it no row would
        // reach its failure.
        h.changeValueofBlood();
        // For a limit of 8 the loop below deals hits 1 to 7 and the eighth follows the check. A
        // row with 0 gets 200 hits, 199 in the loop and one after it, well above the 75 of the
        // longest row.
        const int limit = c.hitsToFail ? c.hitsToFail : 200;
        for (int i = 1; i < limit; ++i) h.DamagePlayer(1);
        EXPECT_EQ(probe->failures, 0);
        h.DamagePlayer(1);
        EXPECT_EQ(probe->failures, c.hitsToFail ? 1 : 0);
        if (!c.hitsToFail) {
            // Full health shows that the hits took nothing, not merely that 200 of them were too
            // few to fail.
            EXPECT_FLOAT_EQ(h.curHealth, h.maxHealth);
        }
        // The probe outlives the row. Left at 1, its count would break the zero check of the next
        // row.
        probe->failures = 0;
        e.destroy(h.gameObject());
        frames(1);
    }
}

TEST_F(PlayerHealthTest, NothingHurtsBeforeTheMissionStarts) {
    mission(1, 0);
    auto& h = player();
    frames(1);
    h.DamagePlayer(5);
    EXPECT_FLOAT_EQ(h.curHealth, 100.f);
    h.changeValueofBlood();
    // The same 5 is passed before and after the start, so the two results differ only through the
    // call above. Health goes from 100 to 99, not to 95.
    h.DamagePlayer(5);
    EXPECT_FLOAT_EQ(h.curHealth, 99.f) << "the loss per hit is the level's, whatever the bullet says";
}

TEST_F(PlayerHealthTest, TheFailureRemovesTheEnemiesAndIsReportedOnce) {
    mission(2, 24);
    auto& h = player();
    for (int i = 0; i < 3; ++i) e.createObject("Soldier").tag = "Enemy";
    frames(1);
    h.changeValueofBlood();
    // Eight is the exact limit for mode 2, level 24, so the failure comes with the last hit of
    // this loop.
    for (int i = 0; i < 8; ++i) h.DamagePlayer(1);
    frames(1);
    EXPECT_EQ(probe->failures, 1);
    EXPECT_TRUE(e.findAllWithTag("Enemy").empty());
    EXPECT_TRUE(h.isGameOver());
    // Read after the failure, so the comparison below covers only the two extra hits. What happens
    // once is the report, not the loss of health.
    const float after = h.curHealth;
    h.DamagePlayer(1);
    h.DamagePlayer(1);
    EXPECT_LT(h.curHealth, after) << "later hits still lower health";
    EXPECT_EQ(probe->failures, 1);
}

TEST_F(PlayerHealthTest, TheBloodFlashShowsInMode1AndAtCityLevel24Only) {
    struct Case {
        int mode, level;
        bool flashes;
    } cases[] = {{1, 5, true}, {2, 24, true}, {2, 37, false}, {3, 24, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " level " << c.level);
        mission(c.mode, c.level);
        auto& h = player();
        auto& blood = e.createObject("Blood").AddComponent<ui::Image>();
        // The image starts switched off, so finding it on can only come from the hit.
        blood.setEnabled(false);
        h.playerblood = &blood.gameObject();
        frames(1);
        h.changeValueofBlood();
        h.DamagePlayer(1);
        EXPECT_EQ(blood.enabled(), c.flashes);
        // Just past the half second a flash lasts. In the rows without a flash the image has to be
        // off here as well.
        seconds(0.55f);
        EXPECT_FALSE(blood.enabled());
        e.destroy(h.gameObject());
        e.destroy(blood.gameObject());
        frames(1);
    }
}

// Hits closer together than a flash: each one shows the blood at full strength again, and the
// flash of the last ends half a second after it.
TEST_F(PlayerHealthTest, EachHitGetsAFlashOfItsOwn) {
    mission(1, 5);
    auto& h = player();
    auto& blood = e.createObject("Blood").AddComponent<ui::Image>();
    // A strength other than 1 tells the image's own value apart from a plain reset to full
    // opacity.
    blood.alpha = 0.8f;
    blood.setEnabled(false);
    h.playerblood = &blood.gameObject();
    frames(1);
    h.changeValueofBlood();
    h.DamagePlayer(1);
    EXPECT_FLOAT_EQ(blood.alpha, 0.8f);
    // The second hit comes at 0.3 s. The check after the next wait falls at 0.65 s, past the first
    // flash's end at 0.5 but before the second's at 0.8, and the last one at 0.85 s.
    seconds(0.3f);
    EXPECT_TRUE(blood.enabled());
    EXPECT_LT(blood.alpha, 0.5f) << "the first flash fades";
    h.DamagePlayer(1);
    EXPECT_FLOAT_EQ(blood.alpha, 0.8f) << "the second hit shows at full strength";
    seconds(0.35f);
    EXPECT_TRUE(blood.enabled()) << "the second flash outlasts the first one's half second";
    seconds(0.2f);
    EXPECT_FALSE(blood.enabled());
    h.DamagePlayer(1);
    EXPECT_TRUE(blood.enabled());
    EXPECT_FLOAT_EQ(blood.alpha, 0.8f) << "the image's own strength comes back, not the faded one";
}

TEST_F(PlayerHealthTest, TheBarFollowsHealth) {
    struct Case {
        int mode;
        float max;
        bool blue;
    } cases[] = {{1, 100, false}, {2, 1, true}};
    for (const auto& c : cases) {
        mission(c.mode, c.mode == 1 ? 0 : 24);
        auto& h = player();
        auto& barObj = e.createObject("HealthBar");
        auto& slider = barObj.AddComponent<ui::Slider>();
        auto& blue = e.createObject("Blue").AddComponent<ui::Image>();
        // An arbitrary fill that survives in mode 1 shows that the blue image is left alone there.
        blue.setFillAmount(0.3f);
        // The bar is a second PlayerHealth on the slider's own object. The player's component
        // reaches it through healthBar, and only the bar's component is given the blue image.
        auto& bar =
            barObj.AddComponent<game::PlayerHealth>([&](game::PlayerHealth& p) { p.blueHealth = &blue; });
        h.healthBar = &bar;
        frames(1);
        EXPECT_FLOAT_EQ(slider.maxValue, c.max);
        EXPECT_FLOAT_EQ(slider.value(), c.max);
        EXPECT_FLOAT_EQ(blue.fillAmount(), c.blue ? 1.f : 0.3f);
        h.changeValueofBlood();
        h.DamagePlayer(1);
        EXPECT_FLOAT_EQ(slider.value(), h.curHealth);
        // The maximum is 1 in this mode, so health serves directly as the fill fraction of the
        // image.
        if (c.blue) {
            EXPECT_FLOAT_EQ(blue.fillAmount(), h.curHealth);
        }
        e.destroy(h.gameObject());
        e.destroy(barObj);
        e.destroy(blue.gameObject());
        frames(1);
    }
}

}  // namespace
}  // namespace enemies_test
