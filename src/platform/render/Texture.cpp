/*
 * Keeps RGBA pixels in one tightly packed buffer, four bytes each, with the bottom row first. The
 * PNG writer and the loader both turn the rows over, because image files start at the top, so a
 * picture written and read back keeps its orientation. Failures come back as false or an empty
 * image.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace eng::render {

Image::Image(int width, int height, Color32 fill) {
    resize(width, height, fill);
}

void Image::resize(int width, int height, Color32 fill) {
    w_ = std::max(0, width);
    h_ = std::max(0, height);
    // The sides are widened before multiplying, so a large image does not overflow int.
    px_.resize(size_t(w_) * size_t(h_) * 4);
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = fill.r;
        px_[i + 1] = fill.g;
        px_[i + 2] = fill.b;
        px_[i + 3] = fill.a;
    }
}

Color32 Image::pixel(int x, int y) const {
    if (empty()) return {0, 0, 0, 0};
    x = std::clamp(x, 0, w_ - 1);
    y = std::clamp(y, 0, h_ - 1);
    const uint8_t* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color32 c) {
    // Writes outside the image are dropped, whereas pixel() clamps its reads to the nearest edge.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Image::writePng(const std::filesystem::path& path) const {
    if (empty()) return false;
    // Rows are stored bottom-up; files start with the top row.
    std::vector<uint8_t> flipped(px_.size());
    size_t row = size_t(w_) * 4;
    for (int y = 0; y < h_; ++y) std::memcpy(&flipped[size_t(h_ - 1 - y) * row], &px_[size_t(y) * row], row);
    return stbi_write_png(path.string().c_str(), w_, h_, 4, flipped.data(), int(row)) != 0;
}

Image Image::load(const std::filesystem::path& path) {
    int w = 0, h = 0, n = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds; n receives
    // the file's own count and is not used.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (!data) return {};
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        std::memcpy(img.data() + size_t(h - 1 - y) * size_t(w) * 4, data + size_t(y) * size_t(w) * 4,
                    size_t(w) * 4);
    stbi_image_free(data);
    return img;
}

std::shared_ptr<Texture> Texture::solid(Color32 c) {
    return std::make_shared<Texture>(Image(1, 1, c), "solid");
}

}  // namespace eng::render
