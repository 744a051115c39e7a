/*
 * Loads TrueType files and turns code points into cached glyph boxes with pixels in one atlas. A
 * call to glyph looks in the cache first; on a miss it measures the glyph, has place find room on
 * the current shelf, growing the atlas if needed, and draws the pixels there. Metrics are kept in
 * font units and scaled to the pixel size on each query. The mutex covers the default font and its
 * path, while the glyph and kerning caches have no lock, so one font must not be used from two
 * threads at once.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/core/Log.h"

namespace eng::render {

struct Font::Impl {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

Font::~Font() = default;

namespace {
std::filesystem::path& configuredPath() {
    static std::filesystem::path p = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return p;
}
std::mutex g_defaultMutex;
std::shared_ptr<Font> g_default;
// Set before the attempt, so a missing font is tried and logged once, not on every call;
// setDefaultPath clears it to allow another try.
bool g_defaultTried = false;
}  // namespace

std::shared_ptr<Font> Font::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::shared_ptr<Font> f(new Font());
    // stb_truetype keeps pointing into these bytes instead of copying them, so file_ must stay
    // unchanged for as long as the font lives.
    f->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->impl_ = std::make_unique<Impl>();
    const unsigned char* data = f->file_.data();
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (f->file_.size() < 12 || offset < 0 || !stbtt_InitFont(&f->impl_->info, data, offset)) return nullptr;
    stbtt_GetFontVMetrics(&f->impl_->info, &f->impl_->ascent, &f->impl_->descent, &f->impl_->lineGap);
    f->atlas_.assign(size_t(f->atlasW_) * size_t(f->atlasH_), 0);
    return f;
}

std::shared_ptr<Font> Font::defaultFont() {
    std::lock_guard lock(g_defaultMutex);
    if (!g_defaultTried) {
        g_defaultTried = true;
        g_default = load(configuredPath());
        if (!g_default) Log::error("font not found: " + configuredPath().string());
    }
    return g_default;
}

void Font::setDefaultPath(std::filesystem::path p) {
    std::lock_guard lock(g_defaultMutex);
    configuredPath() = std::move(p);
    g_default.reset();
    g_defaultTried = false;
}

std::filesystem::path Font::defaultPath() {
    std::lock_guard lock(g_defaultMutex);
    return configuredPath();
}

float Font::ascent(int px) const {
    return float(impl_->ascent) * stbtt_ScaleForPixelHeight(&impl_->info, float(px));
}
float Font::descent(int px) const {
    return float(impl_->descent) * stbtt_ScaleForPixelHeight(&impl_->info, float(px));
}
float Font::lineHeight(int px) const {
    // Descent is negative, so subtracting it adds: 1900, -500 and a gap of 100 give 2500 font
    // units.
    return float(impl_->ascent - impl_->descent + impl_->lineGap) *
           stbtt_ScaleForPixelHeight(&impl_->info, float(px));
}

float Font::kerning(char32_t a, char32_t b, int px) const {
    // The font's kerning tables are slow to search; pairs repeat, so remember them.
    uint64_t key = (uint64_t(a) << 32) | uint64_t(b);
    auto it = kerning_.find(key);
    if (it == kerning_.end())
        it = kerning_.emplace(key, stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b))).first;
    return float(it->second) * stbtt_ScaleForPixelHeight(&impl_->info, float(px));
}

void Font::grow() {
    // Doubles the atlas, keeping the glyphs where they are (their pixel boxes stay valid).
    int nw = atlasW_ * 2, nh = atlasH_ * 2;
    std::vector<uint8_t> bigger(size_t(nw) * size_t(nh), 0);
    for (int y = 0; y < atlasH_; ++y)
        std::memcpy(&bigger[size_t(y) * size_t(nw)], &atlas_[size_t(y) * size_t(atlasW_)], size_t(atlasW_));
    atlas_ = std::move(bigger);
    atlasW_ = nw;
    atlasH_ = nh;
    ++atlasVersion_;
}

// Fills shelves from left to right with one empty pixel between glyphs, so that filtering does not
// pick up a neighbour. With shelfX_ at 500 in an atlas 512 wide, a glyph 20 wide does not fit (521
// > 512) and starts a new shelf below the tallest glyph of the last one. Fails once the atlas is
// 4096 wide and still has no room.
bool Font::place(int w, int h, int& x, int& y) {
    for (;;) {
        if (shelfX_ + w + 1 > atlasW_) {  // next shelf
            shelfY_ += shelfH_ + 1;
            shelfX_ = 1;
            shelfH_ = 0;
        }
        if (shelfY_ + h + 1 <= atlasH_ && w + 2 <= atlasW_) {
            x = shelfX_;
            y = shelfY_;
            shelfX_ += w + 1;
            shelfH_ = std::max(shelfH_, h);
            return true;
        }
        if (atlasW_ >= 4096) return false;
        grow();
    }
}

const Font::Glyph& Font::glyph(char32_t cp, int px) {
    px = std::clamp(px, 1, 512);
    // The clamp keeps the size within the low 16 bits of the key, so two sizes or code points
    // cannot share an entry.
    uint64_t key = (uint64_t(cp) << 16) | uint64_t(px);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    float scale = stbtt_ScaleForPixelHeight(&impl_->info, float(px));
    int index = stbtt_FindGlyphIndex(&impl_->info, int(cp));
    // Neither fallback character enters this branch, so the recursion goes one level deep at most.
    if (index == 0 && cp != 0xFFFD && cp != '?') {
        // Missing from the font: show the replacement character instead.
        const Glyph& r = glyph(stbtt_FindGlyphIndex(&impl_->info, 0xFFFD) ? 0xFFFD : U'?', px);
        return glyphs_.emplace(key, r).first->second;
    }
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &adv, &lsb);
    g.advance = float(adv) * scale;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        int ax = 0, ay = 0;
        if (place(w, h, ax, ay)) {
            stbtt_MakeGlyphBitmap(&impl_->info, &atlas_[size_t(ay) * size_t(atlasW_) + size_t(ax)], w, h,
                                  atlasW_, scale, scale, index);
            g.atlasX = ax;
            g.atlasY = ay;
            g.atlasW = w;
            g.atlasH = h;
            ++atlasVersion_;
        }
        g.x0 = float(x0);
        g.x1 = float(x1);
        g.y0 = float(-y1);  // stb counts y down from the baseline
        g.y1 = float(-y0);
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace eng::render
