/*
 * Hands a share request to the current bridge and gives the desktop one a clipboard to write to.
 * The bridge and the clipboard are each a global pointer that falls back to a function-local
 * static while null, so a caller gets a working object before any setup.
 */
#include "platform/shell/Share.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng::os {
namespace {
// Not owned: an installed object must stay alive until another, or null, replaces it.
Clipboard* g_clipboard = nullptr;
ShareBridge* g_bridge = nullptr;

MemoryClipboard& memoryClipboard() {
    static MemoryClipboard c;
    return c;
}
}  // namespace

Intent& Intent::putExtra(std::string_view key, std::string_view value) {
    // Replacing in place keeps the key's original position in the put order.
    auto it = std::find_if(extras.begin(), extras.end(), [&](auto& e) { return e.first == key; });
    if (it != extras.end())
        it->second = value;
    else
        extras.emplace_back(key, value);
    return *this;
}

std::optional<std::string> Intent::extra(std::string_view key) const {
    for (const auto& [k, v] : extras)
        if (k == key) return v;
    return std::nullopt;
}

ShareRequest Intent::createChooser(Intent target, std::string_view title) {
    ShareRequest r;
    r.target = std::move(target);
    r.title = title;
    return r;
}

Clipboard& clipboard() {
    return g_clipboard ? *g_clipboard : memoryClipboard();
}
void setClipboard(Clipboard* c) {
    g_clipboard = c;
}

void DesktopShareBridge::startActivity(const ShareRequest& r) {
    requests.push_back(r);
    // Only a missing text extra takes the other branch; an empty text still overwrites the
    // clipboard.
    if (auto text = r.target.extra(Intent::EXTRA_TEXT)) {
        clipboard().setText(*text);
        Log::info("Share: the text is on the clipboard");
    } else {
        Log::info("Share: nothing to share");
    }
}

DesktopShareBridge& desktopShareBridge() {
    static DesktopShareBridge b;
    return b;
}
ShareBridge& shareBridge() {
    return g_bridge ? *g_bridge : desktopShareBridge();
}
void setShareBridge(ShareBridge* b) {
    g_bridge = b;
}
void startActivity(const ShareRequest& r) {
    shareBridge().startActivity(r);
}

}  // namespace eng::os
