/*
 * Checks how the sound, music and touch settings travel between sliders, stored preferences, audio
 * sources and percentage labels. Moving a slider stores both the 0 to 1 value and its percentage,
 * and updates the label; loading the menu runs the other way, from the stored values to the
 * widgets. The step buttons work by moving the sliders, so they share the same path. The last test
 * builds the widgets by hand, without a scene, to pin down a start where slider and music
 * disagree.
 */
#include "frontend/Settings.h"

#include "MenuFixture.h"
#include "frontend/MenuController.h"

namespace {

using fetest::SceneTest;
namespace settings = game::settings;

// A tie goes to the even whole number: 12.5 gives 12 but 13.5 gives 14, and 99.5 gives 100. Other
// values round to the nearest, so 37.4 gives 37 and 37.6 gives 38.
TEST(SettingsLabel, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float percent;
        const char* label;
    } cases[] = {{12.5f, "12%"},  {13.5f, "14%"}, {0.5f, "0%"},   {99.5f, "100%"},
                 {100.f, "100%"}, {37.4f, "37%"}, {37.6f, "38%"}, {0.f, "0%"}};
    for (const Case& c : cases) EXPECT_EQ(settings::percentLabel(c.percent), c.label) << c.percent;
}

class MenuSettingsTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        load("MainMenu");
        menu = &comp<game::MenuController>();
    }
    eng::ui::Slider& slider(const std::string& name) { return *obj(name).GetComponent<eng::ui::Slider>(); }
    game::MenuController* menu = nullptr;
};

TEST_F(MenuSettingsTest, FreshInstallPutsEverySliderAtFullWithFullLabelsAndFullMusic) {
    for (const char* s : {"MusicSlider", "SoundSlider", "TouchSlider"})
        EXPECT_FLOAT_EQ(slider(s).value(), 1.f) << s;
    for (const char* l : {"MusicPercent", "SoundPercent", "TouchPercent"}) EXPECT_EQ(textOf(l), "100%") << l;
    EXPECT_FLOAT_EQ(menu->music->volume, 1.f);
    EXPECT_FLOAT_EQ(prefs().getFloat("VolumePercentage"), 100.f);
}

TEST_F(MenuSettingsTest, StoredVolumesApplyWhenTheMenuStarts) {
    prefs().setFloat("Volume", 0.4f);
    prefs().setFloat("sfx", 0.6f);
    // The stored volumes are applied as the menu starts, so the scene is loaded again after
    // writing them, and the controller is looked up anew.
    load("MainMenu");
    auto& m = comp<game::MenuController>();
    EXPECT_FLOAT_EQ(m.music->volume, 0.4f);
    EXPECT_FLOAT_EQ(obj("ClickSound").GetComponent<eng::audio::AudioSource>()->volume, 0.6f);
    EXPECT_EQ(textOf("MusicPercent"), "40%");
    EXPECT_EQ(textOf("SoundPercent"), "60%");
}

TEST_F(MenuSettingsTest, MovingTheSoundSliderSetsEverySourceThenPutsTheMusicBack) {
    // A music level different from the sound level is needed here: the sound slider sets every
    // source to 0.25, and only the restoring step brings the music back to 0.7.
    slider("MusicSlider").setValue(0.7f);
    slider("SoundSlider").setValue(0.25f);
    EXPECT_FLOAT_EQ(obj("ClickSound").GetComponent<eng::audio::AudioSource>()->volume, 0.25f);
    EXPECT_FLOAT_EQ(menu->music->volume, 0.7f);
    EXPECT_FLOAT_EQ(prefs().getFloat("sfx"), 0.25f);
    EXPECT_FLOAT_EQ(prefs().getFloat("soundPercentage"), 25.f);
    EXPECT_EQ(textOf("SoundPercent"), "25%");
}

TEST_F(MenuSettingsTest, MovingTheMusicSliderStoresItAndShowsTheRoundedPercentage) {
    // Eighths are exact in a float, so these are true ties: 0.125 is 12.5 percent and shows 12,
    // while 0.375 is 37.5 percent and shows 38.
    slider("MusicSlider").setValue(0.125f);
    EXPECT_FLOAT_EQ(menu->music->volume, 0.125f);
    EXPECT_FLOAT_EQ(prefs().getFloat("Volume"), 0.125f);
    EXPECT_FLOAT_EQ(prefs().getFloat("VolumePercentage"), 12.5f);
    EXPECT_EQ(textOf("MusicPercent"), "12%");
    slider("MusicSlider").setValue(0.375f);
    EXPECT_EQ(textOf("MusicPercent"), "38%");
}

TEST_F(MenuSettingsTest, StepButtonsMoveByATenthAndStopAtTheSlidersEnds) {
    // The first two cases and the last would overshoot and are held at the end: 0.95 + 0.1 stops
    // at 1, and 0.05 - 0.1 stops at 0. The others move by the full tenth.
    struct Case {
        const char* slider;
        const char* button;
        float from, to;
        const char* key;
    } cases[] = {{"MusicSlider", "MusicUp", 0.95f, 1.f, "Volume"},
                 {"MusicSlider", "MusicDown", 0.05f, 0.f, "Volume"},
                 {"MusicSlider", "MusicDown", 0.5f, 0.4f, "Volume"},
                 {"SoundSlider", "SoundUp", 0.3f, 0.4f, "sfx"},
                 {"SoundSlider", "SoundDown", 0.02f, 0.f, "sfx"}};
    press("SettingsButton");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        slider(c.slider).setValue(c.from);
        press(c.button);
        EXPECT_NEAR(slider(c.slider).value(), c.to, 1e-6f);
        EXPECT_NEAR(prefs().getFloat(c.key), c.to, 1e-6f);
    }
    // At the end already: nothing changes, so nothing is notified or stored again.
    slider("MusicSlider").setValue(1.f);
    int writes = 0;
    // Counts writes to any key, so a stored percentage would be noticed as well as the volume.
    prefs().setWriteObserver([&](std::string_view, const eng::PrefValue&) { ++writes; });
    menu->Music_Control_bUTTON(0);
    // The observer refers to the local counter and must be removed before that goes out of scope.
    prefs().setWriteObserver(nullptr);
    EXPECT_EQ(writes, 0);
}

TEST_F(MenuSettingsTest, TheTouchSliderChangesOnlyTheTouchValues) {
    const float music = menu->music->volume;
    slider("TouchSlider").setValue(0.3f);
    EXPECT_FLOAT_EQ(prefs().getFloat("touch"), 0.3f);
    EXPECT_FLOAT_EQ(prefs().getFloat("touchPercentage"), 30.f);
    EXPECT_EQ(textOf("TouchPercent"), "30%");
    EXPECT_FLOAT_EQ(menu->music->volume, music);
    EXPECT_FLOAT_EQ(prefs().getFloat("Volume"), 1.f);
    EXPECT_EQ(textOf("SoundPercent"), "100%");
}

// The mission's copy of the panel: before "Volume" was ever stored its music starts at 0.3, and a
// music slider resting at 1.0 in the scene does not notify when set to 1.0, so the music stays low.
TEST(MissionSettings, MusicStaysAtThreeTenthsWhileTheRestingSliderShowsFull) {
    auto store = eng::PrefStore::inMemory();
    eng::setPrefs(store.get());
    eng::Engine e;
    e.makeCurrent();
    auto& root = e.createObject("Settings");
    settings::Widgets w;
    auto make = [&](const char* n) {
        return &e.createObject(n, &root.transform()).AddComponent<eng::ui::Slider>();
    };
    w.volumeSlider = make("Music");
    w.sfxSlider = make("Sound");
    w.touchsenstSlider = make("Touch");
    // Puts the slider at rest on 1 before the listener is attached, as a scene would have it.
    w.volumeSlider->setValueWithoutNotify(1.f);
    w.musicPercentageTxt = &e.createObject("MusicPct").AddComponent<eng::ui::Text>();
    w.music = &e.createObject("Music").AddComponent<eng::audio::AudioSource>();
    w.volumeSlider->onValueChanged.addListener([&](float) { settings::adjustVolume(w); });

    // No volume is stored, so the fallback of 0.3 reaches the music. Setting the slider to the 1
    // it already holds then raises no event, and nothing lifts the music to match.
    settings::applyStoredAudio(w, 0.3f);
    settings::setSliders(w);
    EXPECT_FLOAT_EQ(w.music->volume, 0.3f);
    EXPECT_FLOAT_EQ(w.volumeSlider->value(), 1.f);
    EXPECT_EQ(w.musicPercentageTxt->text, "100%");
    // A listener that had run would have stored the volume.
    EXPECT_FALSE(store->hasKey("Volume"));
    // The store belongs to this test, so the global pointer to it is dropped before it is
    // destroyed.
    eng::setPrefs(nullptr);
}

}  // namespace
