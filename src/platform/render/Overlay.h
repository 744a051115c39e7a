#pragma once
// The 2D pass drawn over every camera: filled rectangles, images and text in screen pixels (origin
// bottom left), drawn in the order they were added. Commands are plain data, so what a UI draws
// can be checked without a window. Text layouts and triangle lists are shared, not copied, so a UI
// that keeps them (laid-out text, a drawn shape) queues them each frame without allocating.
//
// The UI draws through UI passes: functions called once per frame with the overlay to fill, in
// increasing order (then registration order). The canvas drawing registers its pass here.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"

namespace eng::render {

struct OverlayFrame {
    int width = 0, height = 0;  // the screen in pixels
};

class Overlay {
  public:
    struct FillRect {
        Rect rect;
        Color color;
    };
    struct DrawImage {
        Rect rect;
        TexturePtr texture;              // or
        RenderTexturePtr renderTexture;  // a camera's target shown as an image
        Color tint;
        Rect uv;  // 0..1, origin bottom left
    };
    struct DrawText {
        std::shared_ptr<const TextLayout> layout;
        FontPtr font;
    };
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color;
    };
    // Triangles (three vertices each), textured or plain: radial fills and other shapes.
    struct DrawTriangles {
        std::shared_ptr<const std::vector<Vertex>> vertices;
        TexturePtr texture;
    };
    struct PushClip {
        Rect rect;
    };
    struct PopClip {};
    using Command = std::variant<FillRect, DrawImage, DrawText, DrawTriangles, PushClip, PopClip>;

    void fillRect(Rect r, Color c) { cmds_.push_back(FillRect{r, c}); }
    void image(Rect r, TexturePtr tex, Color tint = Color::white(), Rect uv = {0, 0, 1, 1});
    void image(Rect r, RenderTexturePtr tex, Color tint = Color::white(), Rect uv = {0, 0, 1, 1});
    void triangles(std::vector<Vertex> v, TexturePtr tex = nullptr) {
        cmds_.push_back(
            DrawTriangles{std::make_shared<const std::vector<Vertex>>(std::move(v)), std::move(tex)});
    }
    void triangles(std::shared_ptr<const std::vector<Vertex>> v, TexturePtr tex = nullptr) {
        if (v) cmds_.push_back(DrawTriangles{std::move(v), std::move(tex)});
    }
    // Lays the text out in the box and queues it; returns the layout (its extent measures it).
    // The default font when `font` is none; nothing is drawn when no font can be had.
    const TextLayout& text(std::string_view s, Rect box, const TextStyle& style = {}, FontPtr font = nullptr);
    // Queues text laid out before (layouts can be kept while their text does not change).
    void text(TextLayout layout, FontPtr font) {
        cmds_.push_back(DrawText{std::make_shared<const TextLayout>(std::move(layout)), std::move(font)});
    }
    void text(std::shared_ptr<const TextLayout> layout, FontPtr font) {
        if (layout) cmds_.push_back(DrawText{std::move(layout), std::move(font)});
    }
    // Everything drawn until the matching pop is cut to the rectangle (nested clips intersect).
    void pushClip(Rect r) { cmds_.push_back(PushClip{r}); }
    void popClip() { cmds_.push_back(PopClip{}); }

    const std::vector<Command>& commands() const { return cmds_; }
    void clear() { cmds_.clear(); }

  private:
    std::vector<Command> cmds_;
    TextLayout empty_;
};

using UiPass = std::function<void(Overlay&, const OverlayFrame&)>;
// Registers a UI pass; returns its id for removal.
int addUiPass(UiPass pass, int order = 0);
void removeUiPass(int id);
// Runs every pass into the overlay.
void runUiPasses(Overlay& o, const OverlayFrame& f);
size_t uiPassCount();

// How much a UI laid out at a reference resolution scales on this screen: the width ratio and the
// height ratio blended in log space by `match` (0 = follow width, 1 = follow height).
float canvasScaleFactor(float screenW, float screenH, float refW, float refH, float match);

}  // namespace eng::render
