/*
 * Lays text out inside a box as glyph quads. The text is flattened to coloured code points, then
 * measured once into running sums, so wrapping and alignment get a range's width by one
 * subtraction. Lines are index ranges into those characters, and they are placed only when all are
 * known, since vertical alignment needs their count. y grows upward.
 */
#include "platform/render/TextLayout.h"

#include <cmath>

#include "platform/render/RichText.h"

namespace eng::render {

namespace {
struct Char {
    char32_t cp;
    Color color;
};
}  // namespace

TextLayout layoutText(Font& font, std::string_view text, const TextStyle& style, Rect box) {
    TextLayout out;
    int px = std::max(1, int(std::lround(style.size)));
    std::vector<Char> chars;
    auto add = [&](std::string_view s, Color c) {
        for (char32_t cp : decodeUtf8(s)) chars.push_back({cp, c});
    };
    if (style.richText) {
        for (const TextRun& r : parseRichText(text, style.color)) add(r.text, r.color);
    } else {
        add(text, style.color);
    }

    // Break into lines of [begin, end) indices.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    // Each character's advance (with the kerning toward the next) once, and their running sums.
    std::vector<const Font::Glyph*> glyphs(chars.size());
    // sum[i] is the width before character i, hence the extra entry: advances 5, 7, 6 give 0, 5,
    // 12, 18, so the last two characters measure 18 - 5 = 13.
    std::vector<float> adv(chars.size()), sum(chars.size() + 1, 0.f);
    for (size_t i = 0; i < chars.size(); ++i) {
        // The pointers are used until the quads are built, so fetching later glyphs must not move
        // earlier ones.
        glyphs[i] = &font.glyph(chars[i].cp, px);
        adv[i] = glyphs[i]->advance;
        if (i + 1 < chars.size()) adv[i] += font.kerning(chars[i].cp, chars[i + 1].cp, px);
        sum[i + 1] = sum[i] + adv[i];
    }
    auto advance = [&](size_t i) { return adv[i]; };
    auto measure = [&](size_t b, size_t e) { return sum[e] - sum[b]; };
    size_t begin = 0;
    float pen = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t cp = chars[i].cp;
        if (cp == U'\n') {
            lines.push_back({begin, i, measure(begin, i)});
            begin = i + 1;
            pen = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        float a = advance(i);
        // A space may overhang the edge. i > begin keeps a glyph wider than the box from breaking
        // before itself.
        if (style.wrap && box.width > 0 && pen + a > box.width && i > begin && cp != U' ') {
            // Break at the last space of the line, or here when a word is wider than the box.
            size_t cut = lastSpace != SIZE_MAX ? lastSpace : i;
            lines.push_back({begin, cut, measure(begin, cut)});
            begin = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
            lastSpace = SIZE_MAX;
            // Characters between the break and i already belong to the new line. With advances of
            // 10 and a width of 35, "ab cd" breaks at c: cut 2, begin 3, pen 0.
            pen = measure(begin, i);
        }
        if (cp == U' ') lastSpace = i;
        pen += a;
    }
    // Also runs for empty text, so lines.size() - 1 below never wraps around.
    lines.push_back({begin, chars.size(), measure(begin, chars.size())});
    // Trailing spaces do not count toward alignment.
    for (Line& l : lines) {
        size_t e = l.end;
        while (e > l.begin && chars[e - 1].cp == U' ') --e;
        l.width = measure(l.begin, e);
    }

    float lineH = font.lineHeight(px) * style.lineSpacing;
    float ascent = font.ascent(px), descent = font.descent(px);
    float blockH = lineH * float(lines.size() - 1) + (ascent - descent);
    int col = int(style.alignment) % 3, row = int(style.alignment) / 3;
    // With box.y 0, height 100 and blockH 40, top is 100, 70 or 40 for rows 0, 1 and 2.
    float top = row == 0 ? box.yMax() : row == 1 ? box.y + (box.height + blockH) * 0.5f : box.y + blockH;
    float maxW = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        maxW = std::max(maxW, l.width);
        float x = col == 0 ? box.x : col == 1 ? box.x + (box.width - l.width) * 0.5f : box.xMax() - l.width;
        x = std::round(x);
        float baseline = std::round(top - ascent - lineH * float(li));
        for (size_t i = l.begin; i < l.end; ++i) {
            const Font::Glyph& g = *glyphs[i];
            // A glyph with no atlas width adds no quad but still moves x.
            if (g.atlasW > 0)
                out.quads.push_back({{x + g.x0, baseline + g.y0, g.x1 - g.x0, g.y1 - g.y0},
                                     g.atlasX,
                                     g.atlasY,
                                     g.atlasW,
                                     g.atlasH,
                                     chars[i].color});
            x += advance(i);
        }
    }
    out.lineCount = int(lines.size());
    float left = col == 0 ? box.x : col == 1 ? box.x + (box.width - maxW) * 0.5f : box.xMax() - maxW;
    out.extent = {left, top - blockH, maxW, blockH};
    return out;
}

}  // namespace eng::render
