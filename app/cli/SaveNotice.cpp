/*
 * Draws the runtime's save notice as a band over the game. The constructor registers an overlay
 * pass that asks for the text each time it runs, so the band comes and goes with the text; the
 * destructor removes the pass. The pass keeps a reference to the runtime, which must outlive this
 * object.
 */
#include "cli/SaveNotice.h"

#include <algorithm>

#include "platform/render/Overlay.h"

namespace sniper {

namespace {
// Above the game's canvases and the house ads.
constexpr int kPassOrder = 2000;
}  // namespace

SaveNotice::SaveNotice(const eng::Runtime& rt) {
    pass_ = eng::render::addUiPass(
        [&rt](eng::render::Overlay& o, const eng::render::OverlayFrame& f) {
            const std::string& text = rt.saveNotice();
            auto font = eng::render::Font::defaultFont();
            if (text.empty() || !font) return;
            // A strip at the top centre, sized to its line, clear of the corners' buttons.
            const float h = std::max(16.f, static_cast<float>(f.height) * 0.04f);
            // y counts upwards from the bottom edge, so the strip starts at height - h. At 1080
            // pixels h is 43.2; below 400 the minimum of 16 applies.
            const eng::render::Rect top{0, static_cast<float>(f.height) - h, static_cast<float>(f.width), h};
            eng::render::TextStyle st;
            st.size = h * 0.62f;
            st.alignment = eng::render::TextAnchor::MiddleCenter;
            st.wrap = false;
            st.richText = false;
            eng::render::TextLayout line = eng::render::layoutText(*font, text, st, top);
            const float pad = h * 0.6f;
            // The width is read before the layout is moved into the overlay below.
            const float w = std::min(static_cast<float>(f.width), line.extent.width + 2 * pad);
            o.fillRect({(static_cast<float>(f.width) - w) / 2, top.y, w, h},
                       eng::render::Color{0.55f, 0.1f, 0.08f, 0.9f});
            o.text(std::move(line), font);
        },
        kPassOrder);
}

SaveNotice::~SaveNotice() {
    eng::render::removeUiPass(pass_);
}

}  // namespace sniper
