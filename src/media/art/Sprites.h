#pragma once
// The game's pictures, painted by code: every sprite the menus and the missions name, made the
// first time something asks for it by name and then kept in the texture registry.
//
// Pictures that the scenes tint (buttons, panels, coins, stars, bars) are painted in greys with the
// highlights near white, so the widget's colour gives them their hue; scenery and portraits carry
// their own colours. A button's picture has a "_pressed" twin that the UI shows while the pointer
// holds the button down.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace game::art {

// Makes the game's pictures available by name (idempotent). Called once per engine set-up.
void registerSprites();

// The fixed sprite names (the pattern names below are generated on demand as well).
const std::vector<std::string>& spriteNames();

// Paints the picture of a sprite name, or nothing for a name the game does not know. Names with
// parameters: "targets/modeM_levelNN" (a mission target's portrait) and
// "weapon_props/damage=D,range=R,zoom=Z,stability=S" (a rifle over four rating bars, 0 to 100).
std::optional<eng::render::Image> paintSprite(std::string_view name);

}  // namespace game::art
