#pragma once
// Icons painted into a picture at a place and size: coins, stars, locks, pines, rifles, the
// mission targets' portraits and the weapon panel's ratings card.
#include <cstdint>

#include "media/art/Paint.h"

namespace game::art {

// A coin in greys (the widget's gold tint colours it) centred at c.
void drawCoin(Image& img, Vec2 c, float r);
// A bevelled five-pointed star in the colour's shades.
void drawStar(Image& img, Vec2 c, float r, Color col);
// A padlock centred at c, `s` about half its height.
void drawLock(Image& img, Vec2 c, float s);
// A snowy pine standing on `base`, `s` tall.
void drawPine(Image& img, Vec2 base, float s);
// A scoped rifle lying right of `butt` (the butt's lower corner), `length` long; `scope` 0.5 to 1.5
// sizes the scope and `barrel` 0.8 to 1.3 the barrel.
void drawRifle(Image& img, Vec2 butt, float length, Color body, Color metal, float scope = 1.f,
               float barrel = 1.f);
// A mission target's portrait: a head and shoulders whose looks follow the seed, on a backdrop of
// the mode's colour, behind a red aiming ring.
void drawPortrait(Image& img, uint32_t seed, int mode);
// A weapon's properties card: its rifle above four rating bars (damage, range, zoom, stability, 0 to
// 100), with room left of each bar for its name and right of it for its figure, which the panel
// writes over the card. Where the rows and the bars are, in fractions of the card from its
// bottom-left corner:
inline constexpr float kWeaponCardRifleY = 0.63f;
inline constexpr float kWeaponCardBarFrom = 0.36f, kWeaponCardBarTo = 0.82f;
constexpr float weaponCardRowY(int row) {
    return 0.51f - 0.13f * float(row);
}
inline constexpr int kWeaponCardWidth = 330, kWeaponCardHeight = 210;
void drawWeaponCard(Image& img, int damage, int range, int zoom, int stability);

}  // namespace game::art
