/*
 * Passes ad and event traces to one optional observer of each sort, on the reporting thread.
 */
#include "platform/sdk/observer.h"

namespace eng::sdk {

std::string_view toString(Network network) {
    return network == Network::Primary ? "primary" : "secondary";
}

void ObserverHub::setAdObserver(AdObserver observer) {
    std::lock_guard lock(m_);
    ad_ = std::move(observer);
}

void ObserverHub::setEventObserver(EventObserver observer) {
    std::lock_guard lock(m_);
    event_ = std::move(observer);
}

void ObserverHub::ad(std::string_view kind, Network network, std::string_view format, std::string_view unit) {
    // The observer runs under the lock, so calls from different threads never overlap, and
    // replacing an observer waits for a running call to finish.
    std::lock_guard lock(m_);
    if (ad_) ad_(AdTrace{kind, network, format, unit});
}

void ObserverHub::event(std::string_view name, const std::vector<EventParameter>& params) {
    std::lock_guard lock(m_);
    if (event_) event_(EventTrace{name, params});
}

}  // namespace eng::sdk
