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
// The weapon panel's card: a rifle shaped by the ratings over four bars with their icons (damage,
// range, zoom, stability; each 0 to 100).
void drawWeaponCard(Image& img, int damage, int range, int zoom, int stability);

}  // namespace game::art
