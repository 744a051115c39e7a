#pragma once
// The audio and touch settings shared by the main menu and the mission: three sliders, their
// percentage labels and the stored values. Both controllers hand their own widgets in; the rules
// (what is stored, what the labels show, which sources get which volume) live here once.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game::settings {

// What a percentage label shows: the percentage rounded to an integer, halves to the even
// neighbour (12.5 shows "12%", 13.5 "14%").
std::string percentLabel(float percent);

// Every audio source on an active scene object gets `volume`.
void setAllSourcesVolume(float volume);

// The widgets of one settings panel.
struct Widgets {
    eng::Ref<eng::ui::Slider> volumeSlider, sfxSlider, touchsenstSlider;
    eng::Ref<eng::ui::Text> musicPercentageTxt, soundPercentageTxt, touchPercentageTxt;
    eng::Ref<eng::audio::AudioSource> music;
};

// A screen starts: every source gets "sfx", then the music gets "Volume" (read with the screen's
// default: 1.0 in the menu, 0.3 in a mission).
void applyStoredAudio(const Widgets& w, float musicDefault);
// Puts the sliders at the stored values and fills the labels from the stored percentages.
void setSliders(const Widgets& w);
// The music slider moved.
void adjustVolume(const Widgets& w);
// The sound slider moved.
void adjustSfx(const Widgets& w);
// The touch slider moved.
void adjustTouch(const Widgets& w);
// The menu's step buttons: +0.1 for step 0, -0.1 otherwise; the slider clamps and notifies.
void stepSlider(const eng::Ref<eng::ui::Slider>& slider, int step);

}  // namespace game::settings
