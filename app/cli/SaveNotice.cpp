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
            if (text.empty()) return;
            const float h = std::max(18.f, static_cast<float>(f.height) * 0.045f);
            const eng::render::Rect band{0, static_cast<float>(f.height) - h, static_cast<float>(f.width), h};
            o.fillRect(band, eng::render::Color{0.55f, 0.1f, 0.08f, 0.85f});
            eng::render::TextStyle st;
            st.size = h * 0.6f;
            st.alignment = eng::render::TextAnchor::MiddleCenter;
            st.wrap = false;
            st.richText = false;
            o.text(text, band, st);
        },
        kPassOrder);
}

SaveNotice::~SaveNotice() {
    eng::render::removeUiPass(pass_);
}

}  // namespace sniper
