/*
 * Moves the three settings between the preferences, the sliders, the labels and the audio sources.
 * Starting a screen reads the stored values through a range check and applies them to the sources;
 * opening a panel puts them on the sliders; moving a slider writes its value and percentage back
 * at once. Widgets may be missing, and each is tested before use. The effects volume goes to all
 * sources found, the music's included, so the music volume has to be set after it.
 */
#include "frontend/Settings.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

namespace game::settings {
namespace {
// The sliders' range: a stored setting outside it did not come from them.
constexpr float kSettingMax = 1.f;

// A panel without this slider reads as 0, so its setting is then handled as 0 and its label shows
// "0%".
float sliderValue(const eng::Ref<eng::ui::Slider>& s) {
    return s ? s->value() : 0.f;
}

// A stored setting as the sliders can hold it; anything else (NaN, out of range: a hand edit or a
// damaged value) reads as the default, with one warning per key.
float storedSetting(const char* key, float def) {
    const float v = eng::prefs().getFloat(key, def);
    if (std::isfinite(v) && v >= 0.f && v <= kSettingMax) return v;
    eng::prefs().warnOnce(key, fmt::format("The save's \"{}\" is {}, not a setting from 0 to {}: {} is used.",
                                           key, v, kSettingMax, def));
    return def;
}
void show(const eng::Ref<eng::ui::Text>& t, float percent) {
    if (t) t->text = percentLabel(percent);
}
}  // namespace

std::string percentLabel(float percent) {
    return std::to_string(eng::mathf::roundToInt(percent)) + "%";
}

void setAllSourcesVolume(float volume) {
    for (auto* s : eng::Engine::current().findObjectsOfType<eng::audio::AudioSource>()) s->volume = volume;
}

void applyStoredAudio(const Widgets& w, float musicDefault) {
    // The order matters: this can also reach the music source, so the music gets its own level
    // afterwards. The other way round, the music would play at the effects volume.
    setAllSourcesVolume(storedSetting(keys::kSfx, 1.f));
    if (w.music) w.music->volume = storedSetting(keys::kVolume, musicDefault);
}

void setSliders(const Widgets& w) {
    auto& p = eng::prefs();
    if (w.volumeSlider) w.volumeSlider->setValue(storedSetting(keys::kVolume, 1.f));
    if (w.sfxSlider) w.sfxSlider->setValue(storedSetting(keys::kSfx, 1.f));
    if (w.touchsenstSlider) w.touchsenstSlider->setValue(storedSetting(keys::kTouch, 1.f));
    // The percentages are taken from the sliders and not from the stored settings, so the labels
    // match what the sliders now hold: a slider at 0.3 stores 30 and shows "30%". They must follow
    // the setValue calls above.
    p.setFloat(keys::kVolumePercentage, sliderValue(w.volumeSlider) * 100.f);
    p.setFloat(keys::kSoundPercentage, sliderValue(w.sfxSlider) * 100.f);
    p.setFloat(keys::kTouchPercentage, sliderValue(w.touchsenstSlider) * 100.f);
    show(w.musicPercentageTxt, p.getFloat(keys::kVolumePercentage, 0.f));
    show(w.soundPercentageTxt, p.getFloat(keys::kSoundPercentage, 0.f));
    show(w.touchPercentageTxt, p.getFloat(keys::kTouchPercentage, 0.f));
}

void adjustVolume(const Widgets& w) {
    float v = sliderValue(w.volumeSlider);
    if (w.music) w.music->volume = v;
    eng::prefs().setFloat(keys::kVolume, v);
    eng::prefs().setFloat(keys::kVolumePercentage, v * 100.f);
    show(w.musicPercentageTxt, v * 100.f);
}

void adjustSfx(const Widgets& w) {
    float v = sliderValue(w.sfxSlider);
    setAllSourcesVolume(v);
    // The call above can overwrite the music source too, so its level is put back from the music
    // slider.
    if (w.music && w.volumeSlider) w.music->volume = w.volumeSlider->value();
    eng::prefs().setFloat(keys::kSfx, v);
    eng::prefs().setFloat(keys::kSoundPercentage, v * 100.f);
    show(w.soundPercentageTxt, v * 100.f);
}

void adjustTouch(const Widgets& w) {
    float v = sliderValue(w.touchsenstSlider);
    eng::prefs().setFloat(keys::kTouch, v);
    eng::prefs().setFloat(keys::kTouchPercentage, v * 100.f);
    show(w.touchPercentageTxt, v * 100.f);
}

void stepSlider(const eng::Ref<eng::ui::Slider>& slider, int step) {
    if (slider) slider->setValue(slider->value() + (step == 0 ? 0.1f : -0.1f));
}

}  // namespace game::settings
