#pragma once
// Lays text out in a box: rich-text colours, line breaks at '\n', word wrap to the box width and
// the nine alignments. Pure: gives pixel quads over the font atlas, drawn by the overlay pass.
#include <string_view>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"

namespace eng::render {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    float size = 24;  // pixels
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
};

struct GlyphQuad {
    Rect rect;                           // on screen
    int atlasX, atlasY, atlasW, atlasH;  // in the font atlas, rows from the top
    Color color;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Rect extent;  // the box the laid-out lines take
    int lineCount = 0;
};

TextLayout layoutText(Font& font, std::string_view text, const TextStyle& style, Rect box);

}  // namespace eng::render
