/*
 * Checks components that reveal a text widget's string one character at a time and then show a
 * button, by stepping a real engine through frames of 1/60 second. `make` builds the object and
 * its references, after which a test advances frames and reads the text, the button and the time
 * scale. Time scale and battle mode are state outside the component: the mode decides whether
 * typerwriterDesc pauses time at the end, and paused time holds up a reveal.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "state/typeInfo.h"
#include "state/typerwriterDesc.h"
#include "state/typewriterselection.h"
#include "support/EngineFixture.h"

using namespace game;
using eng::GameObject;

namespace {

class TypewriterTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override { eng::setPrefs(store.get()); }
    void TearDown() override { eng::setPrefs(nullptr); }
    // An object with a text widget holding `text`, a typing sound and (optionally) a next button.
    template <class T>
    T& make(const std::string& text, bool withButton = true, bool active = true) {
        // The guard lives until `make` returns, by which time the sound and button references are
        // set. The empty-text test depends on this, as it expects the button to be shown without a
        // frame being run.
        auto b = e.batch();
        auto& go = e.createObject("typer");
        go.SetActive(active);
        go.AddComponent<eng::ui::Text>().text = text;
        auto& src = go.AddComponent<eng::audio::AudioSource>();
        src.clip = &clip;
        src.loop = true;
        auto& t = go.AddComponent<T>();
        t.hit = &src;
        if (withButton) {
            button = &e.createObject("next");
            // Starts hidden, so that finding it active later proves the component showed it.
            button->SetActive(false);
            t.nextbutton = button;
        }
        return t;
    }
    eng::ui::Text* textOf(eng::Component& c) { return c.gameObject().GetComponent<eng::ui::Text>(); }
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::inMemory();
    eng::audio::AudioClip clip{"typing", 0.5f};
    // Points at the button of the latest `make` call that asked for one; the engine owns the
    // object.
    GameObject* button = nullptr;
};

}  // namespace

namespace {

TEST_F(TypewriterTest, SelectionRevealsOneCharacterPerFrameAfterTenthOfASecond) {
    std::string forty(40, 'x');
    auto& t = make<typewriterselection>(forty);
    auto* text = t.gameObject().GetComponent<eng::ui::Text>();
    EXPECT_FALSE(text->enabled()) << "hidden until the reveal starts";
    frame(6);  // 0.1 s
    ASSERT_TRUE(text->enabled());
    EXPECT_EQ(text->text.size(), 1u) << "the first character appears at once";
    // One character is already visible, so 39 more frames complete the 40, and the button stays
    // hidden even in the frame that shows the last one.
    for (size_t n = 2; n <= 40; ++n) {
        frame();
        EXPECT_EQ(text->text.size(), n);
        EXPECT_FALSE(button->activeSelf()) << n;
    }
    EXPECT_EQ(text->text, forty);
    frame();  // the wait after the last character ends in the next frame
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f) << "no end rule";
}

TEST_F(TypewriterTest, TypingSoundPlaysWhileRevealingAndStopsAtTheEnd) {
    auto& t = make<typeInfo>("abc");
    button->SetActive(false);
    t.setEnabled(false);
    t.setEnabled(true);
    EXPECT_TRUE(t.hit->isPlaying());
    // The first character appears on enabling, two frames add the others, and the third frame ends
    // the reveal and the sound.
    frame(3);
    EXPECT_FALSE(t.hit->isPlaying());
}

TEST_F(TypewriterTest, EmptyTextShowsTheButtonAtOnceAndTypeInfoPausesTime) {
    auto& t = make<typeInfo>("");
    (void)t;
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
}

TEST_F(TypewriterTest, TypeInfoHidesTheButtonWhileRevealing) {
    auto& t = make<typeInfo>("hello");
    EXPECT_FALSE(button->activeSelf());
    // The "h" is there from the start, so four frames complete the word; the fifth shows the
    // button and stops time.
    frame(4);
    EXPECT_EQ(textOf(t)->text, "hello");
    EXPECT_FALSE(button->activeSelf());
    frame();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
}

TEST_F(TypewriterTest, DescriptionPausesTimeOnlyInModesTwoAndThree) {
    for (int mode : {1, 2, 3}) {
        store->setInt("battlemode", mode);
        // Mode 2 leaves the time scale at 0, which would stall the reveal in the next round.
        eng::Time::setTimeScale(1);
        auto& t = make<typerwriterDesc>("ab");
        frame(3);
        EXPECT_EQ(textOf(t)->text, "ab");
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), mode == 1 ? 1.f : 0.f) << mode;
        e.destroy(t.gameObject());
        frame();
    }
}

TEST_F(TypewriterTest, DescriptionWithoutButtonLeavesTimeRunning) {
    // Mode 2 would pause time at the end if there were a button. Without one the text still
    // completes.
    store->setInt("battlemode", 2);
    auto& t = make<typerwriterDesc>("abc", false);
    frame(5);
    EXPECT_EQ(textOf(t)->text, "abc");
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(TypewriterTest, ColourTagsAreRevealedCharacterByCharacter) {
    store->setInt("battlemode", 3);
    const std::string s = "<color=#00ffffff> Gangster</color>";
    auto& t = make<typerwriterDesc>(s);
    // One character at the start plus five frames makes six, "<color": markup is counted like
    // other text and not skipped.
    frame(5);
    EXPECT_EQ(textOf(t)->text, s.substr(0, 6));
}

TEST_F(TypewriterTest, PausedTimeStallsTheReveal) {
    auto& t = make<typerwriterDesc>("abcdef");
    eng::Time::setTimeScale(0);
    // The first character came before the pause. Ten frames at normal speed would have finished
    // the text, but the wait between characters follows scaled time.
    frame(10);
    EXPECT_EQ(textOf(t)->text, "a");
}

}  // namespace
