#pragma once
// The view through the scope, drawn as shapes at the size it is shown ("scope_overlay" as a vector
// sprite): black round the glass, the tube's wall darkening toward the rim with a faint highlight
// on the glass edge, a slight vignette, and the reticle (thin cross with range dots, heavy posts
// toward the rim, a red centre) with edges a pixel soft at any screen size. The glass stays round
// on any screen shape. The shapes are kept while the size stays the same, so a steady frame
// allocates nothing.
#include "platform/render/Overlay.h"

namespace game::art {

void drawScopeLens(eng::render::Overlay& o, const eng::render::Rect& r, eng::render::Color tint);

// The glass's radius on a screen area: its shorter side, less a margin.
float lensRadius(const eng::render::Rect& r);

}  // namespace game::art
