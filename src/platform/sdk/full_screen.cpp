/*
 * Keeps the open ads in a vector whose back is the top. An ad leaves either through remove(),
 * which drops its close function uncalled, or through closeTop(), which calls it. Both change the
 * stamp under the same lock as the list.
 */
#include "platform/sdk/full_screen.h"

#include <algorithm>

namespace eng::sdk {

void FullScreenStack::push(FullScreenAdInfo info, CloseFn close) {
    std::lock_guard lock(m_);
    open_.push_back(Entry{std::move(info), std::move(close)});
    stamp_.fetch_add(1, std::memory_order_release);
}

bool FullScreenStack::remove(std::uint64_t id) {
    CloseFn released;
    std::lock_guard lock(m_);
    auto it = std::find_if(open_.begin(), open_.end(), [&](const Entry& e) { return e.info.id == id; });
    if (it == open_.end()) return false;
    released = std::move(it->close);  // destroyed after the lock is let go
    open_.erase(it);
    stamp_.fetch_add(1, std::memory_order_release);
    return true;
}

bool FullScreenStack::closeTop(CloseKind kind) {
    CloseFn close;
    {
        std::lock_guard lock(m_);
        if (open_.empty()) return false;
        close = std::move(open_.back().close);
        open_.pop_back();
        stamp_.fetch_add(1, std::memory_order_release);
    }
    // The entry is already gone and the lock released, so the function may use the stack again;
    // remove() with this ad's id then returns false.
    if (close) close(kind);
    return true;
}

std::optional<FullScreenAdInfo> FullScreenStack::top() const {
    std::lock_guard lock(m_);
    if (open_.empty()) return std::nullopt;
    return open_.back().info;
}

std::size_t FullScreenStack::size() const {
    std::lock_guard lock(m_);
    return open_.size();
}

}  // namespace eng::sdk
