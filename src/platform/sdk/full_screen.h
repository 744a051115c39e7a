// The full-screen ads that are open, across both networks, newest on top. Closing "the ad that is
// showing" (the player's close button, a scenario's close step) closes the top one.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/observer.h"

namespace eng::sdk {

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
    void push(FullScreenAdInfo info, std::function<void()> close);
    // Removes an ad that closed by itself; false when it was not open.
    bool remove(std::uint64_t id);
    // Closes the newest open ad; false when none is open.
    bool closeTop();
    std::optional<FullScreenAdInfo> top() const;
    std::size_t size() const;

  private:
    struct Entry {
        FullScreenAdInfo info;
        std::function<void()> close;
    };
    mutable std::mutex m_;
    std::vector<Entry> open_;
};

}  // namespace eng::sdk
