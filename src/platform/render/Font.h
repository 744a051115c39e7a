#pragma once
// TrueType fonts through stb_truetype: glyphs are rasterised on first use at each pixel size into
// one shared single-channel atlas that the renderer uploads when it changes. Works without a
// window, so text can be measured headless.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Geometry.h"

namespace eng::render {

class Font {
  public:
    // Glyph metrics in pixels; the box is relative to the pen on the baseline, y up.
    struct Glyph {
        float advance = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int atlasX = 0, atlasY = 0, atlasW = 0, atlasH = 0;  // its pixels in the atlas
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // None when the file cannot be read or is not a font.
    static std::shared_ptr<Font> load(const std::filesystem::path& path);
    // The UI font: the configured path, by default DejaVu Sans as the setup installs it. Loaded
    // once; none (and an error line) when missing.
    static std::shared_ptr<Font> defaultFont();
    static void setDefaultPath(std::filesystem::path p);
    static std::filesystem::path defaultPath();

    const Glyph& glyph(char32_t codepoint, int pixelSize);
    float kerning(char32_t a, char32_t b, int pixelSize) const;
    float ascent(int pixelSize) const;
    float descent(int pixelSize) const;  // negative: below the baseline
    float lineHeight(int pixelSize) const;

    // The atlas: one byte of coverage per pixel, rows from the top. Its version changes whenever
    // glyphs are added or it grows.
    int atlasWidth() const { return atlasW_; }
    int atlasHeight() const { return atlasH_; }
    const std::vector<uint8_t>& atlasPixels() const { return atlas_; }
    uint64_t atlasVersion() const { return atlasVersion_; }

  private:
    Font() = default;
    bool place(int w, int h, int& x, int& y);
    void grow();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<unsigned char> file_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    mutable std::unordered_map<uint64_t, int> kerning_;  // font units, by pair
    std::vector<uint8_t> atlas_;
    int atlasW_ = 512, atlasH_ = 512;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    uint64_t atlasVersion_ = 1;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace eng::render
