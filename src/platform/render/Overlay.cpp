/*
 * Queues draw commands for the 2D overlay and keeps the global list of UI passes that fill it.
 * Passes stay sorted as they are registered; a run takes a snapshot of their ids and looks each
 * one up again before calling it.
 */
#include "platform/render/Overlay.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

void Overlay::image(Rect r, TexturePtr tex, Color tint, Rect uv) {
    cmds_.push_back(DrawImage{r, std::move(tex), nullptr, tint, uv});
}

void Overlay::image(Rect r, RenderTexturePtr tex, Color tint, Rect uv) {
    cmds_.push_back(DrawImage{r, nullptr, std::move(tex), tint, uv});
}

const TextLayout& Overlay::text(std::string_view s, Rect box, const TextStyle& style, FontPtr font) {
    if (!font) font = Font::defaultFont();
    if (!font) return empty_;
    // The layout lives on the heap, so the returned reference survives growth of cmds_; it holds
    // until the command is cleared, unless someone else shares the layout.
    cmds_.push_back(DrawText{std::make_shared<const TextLayout>(layoutText(*font, s, style, box)), font});
    return *std::get<DrawText>(cmds_.back()).layout;
}

namespace {
struct PassEntry {
    int id;
    int order;
    std::shared_ptr<UiPass> fn;  // shared, so a running pass outlives its own removal
};
std::vector<PassEntry>& passes() {
    static std::vector<PassEntry> p;
    return p;
}
int g_nextPass = 1;
}  // namespace

int addUiPass(UiPass pass, int order) {
    auto& p = passes();
    int id = g_nextPass++;
    p.push_back({id, order, std::make_shared<UiPass>(std::move(pass))});
    // The sort must be stable: passes of equal order keep their registration order.
    std::stable_sort(p.begin(), p.end(),
                     [](const PassEntry& a, const PassEntry& b) { return a.order < b.order; });
    return id;
}

void removeUiPass(int id) {
    std::erase_if(passes(), [id](const PassEntry& e) { return e.id == id; });
}

void runUiPasses(Overlay& o, const OverlayFrame& f) {
    // By id, so that a pass may add or remove passes while running (the ids are kept from call to
    // call, so running allocates nothing).
    static std::vector<int> ids;
    ids.clear();
    for (const PassEntry& e : passes()) ids.push_back(e.id);
    for (int id : ids) {
        auto& p = passes();
        auto it = std::find_if(p.begin(), p.end(), [id](const PassEntry& e) { return e.id == id; });
        // Removed by an earlier pass of this run. A pass added during the run has no id in the
        // snapshot and waits for the next one.
        if (it == p.end()) continue;
        std::shared_ptr<UiPass> fn = it->fn;
        (*fn)(o, f);
    }
}

size_t uiPassCount() {
    return passes().size();
}

float canvasScaleFactor(float screenW, float screenH, float refW, float refH, float match) {
    if (screenW <= 0 || screenH <= 0 || refW <= 0 || refH <= 0) return 1.f;
    // With twice the reference width, the same height and match 0.5, the logs are 1 and 0, giving
    // 2^0.5, about 1.41.
    float lw = std::log2(screenW / refW), lh = std::log2(screenH / refH);
    float m = std::clamp(match, 0.f, 1.f);
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace eng::render
