/*
 * Checks the mode screen in two stages. Picking a card stores the mode number and moves the
 * highlight at once; confirming then writes the names of the preference keys for that mode, titles
 * the level panel and opens it. The tests keep the two stages apart, because a pick without a
 * confirmation must leave the earlier key names alone. Card scales are tweened, so they are read
 * only after enough frames have run.
 */
#include "frontend/Modeselection.h"

#include "MenuFixture.h"
#include "frontend/LevelSelection.h"
#include "frontend/Links.h"
#include "platform/os/config.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Image.h"

namespace {

using fetest::SceneTest;

class ModeTest : public SceneTest {
  protected:
    // Play leads from the main panel to the mode panel, where the cards can be pressed.
    void SetUp() override {
        SceneTest::SetUp();
        load("MainMenu");
        press("PlayButton");
        modes = &comp<game::Modeselection>();
    }
    float alpha(const std::string& name) { return obj(name).GetComponent<eng::ui::Image>()->alpha; }
    float scale(const std::string& name) { return obj(name).transform().localScale().x; }
    bool decorated(const std::string& card) {
        auto& t = obj(card).transform();
        return t.child(1)->gameObject().activeSelf() && t.child(2)->gameObject().activeSelf();
    }
    // Not the opposite of decorated(): a card with just one of its two decorations on fails both
    // checks.
    bool undecorated(const std::string& card) {
        auto& t = obj(card).transform();
        return !t.child(1)->gameObject().activeSelf() && !t.child(2)->gameObject().activeSelf();
    }
    game::Modeselection* modes = nullptr;
};

TEST_F(ModeTest, PickingACardHighlightsItStoresTheModeAndShowsTheConfirmButton) {
    EXPECT_FALSE(active("ModeSelectButton"));
    auto& list = comp<game::LevelSelection>();
    // Plants leftovers of an earlier level choice, so the test can see that picking a mode clears
    // the text and hides the button.
    list.missionText->text = "an earlier mission";
    list.seletbutton->SetActive(true);
    press("Mode2Card");
    EXPECT_FLOAT_EQ(alpha("Mode2Card"), 1.f);
    EXPECT_FLOAT_EQ(alpha("Mode2Title"), 1.f);
    for (const char* n : {"Mode1Card", "Mode3Card", "Mode1Title", "Mode3Title"})
        EXPECT_FLOAT_EQ(alpha(n), 0.2f) << n;
    EXPECT_EQ(prefs().getInt("battlemode"), 2);
    EXPECT_TRUE(active("ModeSelectButton"));
    EXPECT_EQ(list.missionText->text, "");
    EXPECT_FALSE(list.seletbutton->activeSelf());
    EXPECT_TRUE(decorated("Mode2Card"));
    EXPECT_TRUE(undecorated("Mode1Card"));
    EXPECT_TRUE(undecorated("Mode3Card"));
    // The picked card overshoots and settles at 1.05 in 0.2 s; the others stay at 1.
    float peak = 0;
    // Fifteen frames are 0.25 s, enough for the 0.2 s tween. The peak is sampled every frame
    // because the overshoot is gone by the end.
    for (int i = 0; i < 15; ++i) {
        frame();
        peak = std::max(peak, scale("Mode2Card"));
    }
    EXPECT_GT(peak, 1.05f) << "back ease-out overshoots";
    EXPECT_FLOAT_EQ(scale("Mode2Card"), 1.05f);
    EXPECT_FLOAT_EQ(scale("Mode1Card"), 1.f);
    EXPECT_FLOAT_EQ(scale("Mode3Card"), 1.f);
}

TEST_F(ModeTest, PickingAnotherCardMovesTheHighlight) {
    press("Mode1Card");
    // Lets the first card finish growing, so the second pick has to shrink it from 1.05 back to 1.
    run(0.3f);
    press("Mode3Card");
    run(0.3f);
    EXPECT_FLOAT_EQ(scale("Mode1Card"), 1.f);
    EXPECT_FLOAT_EQ(scale("Mode3Card"), 1.05f);
    EXPECT_TRUE(undecorated("Mode1Card"));
    EXPECT_TRUE(decorated("Mode3Card"));
    EXPECT_FLOAT_EQ(alpha("Mode1Card"), 0.2f);
}

TEST_F(ModeTest, ConfirmingWritesTheModesKeysTitlesTheLevelPanelAndOpensIt) {
    struct Case {
        int picked;  // 0: no card picked in any run
        const char* unlocked;
        const char* current;
        const char* completed;
        const char* title;
    } cases[] = {{1, "UnlockLevelMode1", "Mode1CurrentLevel", "Mode1Completed", "Mode 1 Levels"},
                 {2, "UnlockLevelMode2", "Mode2CurrentLevel", "Mode2Completed", "Mode 2 Levels"},
                 {3, "UnlockLevelMode3", "Mode3CurrentLevel", "Mode3Completed", "Mode 3 Levels"},
                 {0, "UnlockLevelMode3", "Mode3CurrentLevel", "Mode3Completed", "Mode 3 Levels"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        // Forgets the previous round's pick. Without this the last case would still hold mode 3
        // and would not test the fallback, in which 0 gets the keys and title of mode 3.
        prefs().setInt("battlemode", 0);
        if (c.picked) modes->selectMode(c.picked);
        modes->UpdateSelectionPanelonModeSelected();
        EXPECT_EQ(prefs().getString("UnlockLevelModeString"), c.unlocked);
        EXPECT_EQ(prefs().getString("UnlockCurrentLevelString"), c.current);
        EXPECT_EQ(prefs().getString("CompleteLevel"), c.completed);
        EXPECT_EQ(textOf("LevelsTitle"), c.title);
    }
    press("Mode1Card");
    press("ModeSelectButton");
    EXPECT_TRUE(active("LevelPanel"));
    EXPECT_FALSE(active("ModePanel"));
    // Mode 1 ends at level 30, so entry 31 must be off.
    EXPECT_TRUE(obj("Level30").activeSelf());
    EXPECT_FALSE(obj("Level31").activeSelf()) << "the list was rebuilt for mode 1";
}

TEST_F(ModeTest, AnUnconfirmedPickKeepsTheEarlierConfirmation) {
    press("Mode1Card");
    press("ModeSelectButton");
    press("LevelBackButton");
    // Going back and picking mode 2 changes battlemode at once, but the key names still belong to
    // mode 1 until the next confirmation.
    press("Mode2Card");
    EXPECT_EQ(prefs().getInt("battlemode"), 2);
    EXPECT_EQ(prefs().getString("UnlockLevelModeString"), "UnlockLevelMode1");
}

TEST_F(ModeTest, BackRestoresEveryCardButKeepsTheDecorations) {
    press("Mode3Card");
    press("ModeBackButton");
    // The picked card needs time to shrink back to 1; the decorations stay on it even after
    // leaving.
    run(0.3f);
    for (const char* n : {"Mode1Card", "Mode2Card", "Mode3Card", "Mode1Title", "Mode2Title", "Mode3Title"})
        EXPECT_FLOAT_EQ(alpha(n), 1.f) << n;
    for (const char* n : {"Mode1Card", "Mode2Card", "Mode3Card"}) EXPECT_FLOAT_EQ(scale(n), 1.f) << n;
    EXPECT_TRUE(decorated("Mode3Card"));
    EXPECT_TRUE(active("MainPanel"));
}

}  // namespace

namespace {

TEST_F(ModeTest, ThePromotionButtonOpensThePromotedAppsPage) {
    eng::os::Config c;
    c.links.crossPromotion = "https://store.example.com/app?id=other";
    // Applied after SetUp has loaded the scene, so the button must follow the current link rather
    // than one copied at load.
    game::applyFrontendConfig(c);
    eng::os::recordingOpener().opened.clear();
    press("PromoButton");
    EXPECT_EQ(eng::os::recordingOpener().opened,
              std::vector<std::string>{"https://store.example.com/app?id=other"});
    // Restores the defaults, since the configuration would otherwise carry over into later tests.
    game::applyFrontendConfig(eng::os::Config{});
}

}  // namespace
