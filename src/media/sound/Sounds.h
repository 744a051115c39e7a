#pragma once
// The game's sounds, made at start-up by small deterministic synthesis (no sound files): the
// music loops of the menu and the missions, the rifle, enemy shots, bullet impacts, explosions and
// the interface clicks. The clips below are what the scenes give their audio sources; each one's
// length is the length of its samples.
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Samples.h"

namespace game::sounds {

inline constexpr int kRate = 48000;

// Music loops: whole bars, so a looping source comes round without a seam.
inline const eng::audio::AudioClip kMenuMusic{"menu_music", 10.f};       // 4 bars at 96 bpm
inline const eng::audio::AudioClip kMissionMusic{"mission_music", 8.f};  // 4 bars at 120 bpm
// Weapons.
inline const eng::audio::AudioClip kRifleShot{"rifle_shot", 0.9f};
inline const eng::audio::AudioClip kRifleReload{"rifle_reload", 1.5f};
inline const eng::audio::AudioClip kEnemyShot{"enemy_shot", 0.6f};
// Bullet impacts by surface.
inline const eng::audio::AudioClip kImpactHard{"impact_hard", 0.35f};  // concrete, brick, rock, plaster
inline const eng::audio::AudioClip kImpactMetal{"impact_metal", 0.6f};
inline const eng::audio::AudioClip kImpactSoft{"impact_soft", 0.25f};  // dirt, foliage, wood
inline const eng::audio::AudioClip kImpactGlass{"impact_glass", 0.5f};
inline const eng::audio::AudioClip kImpactWater{"impact_water", 0.45f};
inline const eng::audio::AudioClip kImpactFlesh{"impact_flesh", 0.3f};
// Explosions (the barrels name these three).
inline const eng::audio::AudioClip kExplosionFar{"explosion_far", 2.5f};
inline const eng::audio::AudioClip kExplosion1{"explosion_1", 2.2f};
inline const eng::audio::AudioClip kExplosion2{"explosion_2", 2.6f};
// Interface.
inline const eng::audio::AudioClip kClick{"ui_click", 0.15f};
inline const eng::audio::AudioClip kTyping{"typing_click", 0.06f};
inline const eng::audio::AudioClip kCoins{"coins_counting", 0.6f};
inline const eng::audio::AudioClip kStar{"star_chime", 1.2f};

// Every clip above.
const std::vector<const eng::audio::AudioClip*>& catalogue();
// The samples of one catalogue clip (empty data for a name it does not know). The same name
// always gives the same samples.
eng::audio::Samples synthesize(std::string_view name);
// Synthesises the whole catalogue into the sample bank; once per process, later calls do nothing.
void registerSounds();

}  // namespace game::sounds
