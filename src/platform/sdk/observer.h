// What the SDK layer reports to an observer (the headless runner's trace, tests): every ad request,
// show, hide, destroy, load and failed load, and every analytics event stored.
//
// Threads: request, show, hide and destroy are reported on the thread that made the call (the main
// thread in the game); load and fail on the network's own thread; analytics events on the thread
// that logged them. Calls into the observer are serialised: it never runs on two threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng::sdk {

enum class Network { Primary, Secondary };
std::string_view toString(Network network);  // "primary", "secondary"

// One name/value parameter of an analytics event.
struct EventParameter {
    std::string name{};
    std::variant<std::int64_t, double, std::string> value{};
    bool operator==(const EventParameter&) const = default;
};

struct AdTrace {
    std::string_view kind{};  // "request", "show", "hide", "destroy", "load", "fail"
    Network network;
    std::string_view format{};  // "banner", "rect", "adaptive", "interstitial", "rewarded", "app_open"
    std::string_view unit{};    // ad unit id, or the secondary network's placement id
};

struct EventTrace {
    std::string_view name{};
    const std::vector<EventParameter>& params;
};

class ObserverHub {
  public:
    using AdObserver = std::function<void(const AdTrace&)>;
    using EventObserver = std::function<void(const EventTrace&)>;

    void setAdObserver(AdObserver observer);
    void setEventObserver(EventObserver observer);

    void ad(std::string_view kind, Network network, std::string_view format, std::string_view unit);
    void event(std::string_view name, const std::vector<EventParameter>& params);

  private:
    std::recursive_mutex m_;  // an observer may call back into the SDK layer on the same thread
    AdObserver ad_;
    EventObserver event_;
};

}  // namespace eng::sdk
