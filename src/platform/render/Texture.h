#pragma once
// CPU images, textures drawn from them and off-screen render targets.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Color.h"

namespace eng::render {

// 8-bit RGBA pixels, rows from the bottom up (pixel (0, 0) is the bottom left), as screen
// coordinates and camera projections count them.
class Image {
  public:
    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    void resize(int width, int height, Color32 fill = {0, 0, 0, 0});
    Color32 pixel(int x, int y) const;  // clamped to the edges
    void setPixel(int x, int y, Color32 c);
    uint8_t* data() { return px_.data(); }
    const uint8_t* data() const { return px_.data(); }
    size_t byteSize() const { return px_.size(); }
    // Writes a PNG (top row first, as files expect). False on failure.
    bool writePng(const std::filesystem::path& path) const;
    // Reads a PNG or another format stb_image knows; an empty image on failure.
    static Image load(const std::filesystem::path& path);

  private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
  public:
    explicit Texture(Image img = {}, std::string name = {}) : image_(std::move(img)), name(std::move(name)) {}
    const Image& image() const { return image_; }
    // Changes the pixels; the GPU copy refreshes on its next use.
    Image& editImage() {
        ++version_;
        return image_;
    }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    uint64_t version() const { return version_; }

    static std::shared_ptr<Texture> solid(Color32 c);

  private:
    Image image_;
    uint64_t version_ = 1;

  public:
    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    bool hidden = false;  // kept out of listings and never saved (capture scratch textures)
};

// An off-screen colour target (8-bit RGBA) with an optional depth buffer. Cameras render into it
// when it is their target; its GPU side is made on first use and follows width/height changes.
class RenderTexture {
  public:
    RenderTexture(int width, int height, bool depth = true)
        : width(width), height(height), depthBuffer(depth) {}
    int width, height;
    bool depthBuffer;
    std::string name;
    // Frees the GPU side; it is made again on the next use.
    void release() { ++releaseCount_; }
    uint64_t releaseCount() const { return releaseCount_; }

  private:
    uint64_t releaseCount_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace eng::render
