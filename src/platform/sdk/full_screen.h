// The full-screen ads that are open, across both networks, newest on top. Closing "the ad that is
// showing" (the player's close button, a scenario's close step) closes the top one.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/observer.h"

namespace eng::sdk {

// How the player leaves a full-screen ad: after it ran its course (a rewarded ad then pays as its
// network's behaviour says), or skipped before its video ended (a rewarded ad does not pay).
enum class CloseKind { Finished, Skipped };

struct FullScreenAdInfo {
    std::uint64_t id = 0;
    Network network = Network::Primary;
    std::string format;  // "interstitial", "rewarded", "app_open", "banner" (a clicked banner's page)
    std::string unit{};
};

class FullScreenStack {
  public:
    // close is called (once, on the closing thread, outside any lock) when the ad is closed from
    // here; the network then reports the close on its own thread.
    using CloseFn = std::function<void(CloseKind)>;
    void push(FullScreenAdInfo info, CloseFn close);
    // Removes an ad that closed by itself; false when it was not open.
    bool remove(std::uint64_t id);
    // Closes the newest open ad; false when none is open.
    bool closeTop(CloseKind kind = CloseKind::Finished);
    std::optional<FullScreenAdInfo> top() const;
    std::size_t size() const;
    // Changes whenever an ad opens or closes, so a reader can tell that top() is what it last read
    // without copying it.
    std::uint64_t stamp() const { return stamp_.load(std::memory_order_acquire); }

  private:
    struct Entry {
        FullScreenAdInfo info;
        CloseFn close;
    };
    mutable std::mutex m_;
    std::vector<Entry> open_;
    std::atomic<std::uint64_t> stamp_{0};
};

}  // namespace eng::sdk
