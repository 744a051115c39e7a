// Value types of the primary ad network's API: positions, sizes, requests, errors, rewards, paid
// values and app states, plus the event type its ad objects expose.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::sdk {

// Screen positions of banners (values as the network numbers them).
enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
std::optional<AdPosition> toAdPosition(int value);

enum class ScreenOrientation : int {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

// App states as the network's app-state notifications report them.
enum class AppState : int { Background = 0, Foreground = 1 };
std::string_view toString(AppState state);  // "Background", "Foreground"

// The screen the ads are laid out on. Headless default: 1920 x 1080 pixels, 3 pixels per dp.
struct ScreenMetrics {
    int widthPx = 1920;
    int heightPx = 1080;
    float density = 3.0f;
    bool operator==(const ScreenMetrics&) const = default;

    // A screen of that size at `density` pixels per dp; without one (0), as a device of its shape
    // has: a phone's (16:9 and longer) short side is 360 dp, a tablet's 600 dp, and never below 1
    // pixel per dp.
    static ScreenMetrics of(int widthPx, int heightPx, float density = 0);
};

// A banner size in density-independent pixels.
struct AdSize {
    enum class Kind { Banner, MediumRectangle, AnchoredAdaptive, Custom };
    int width = 320;
    int height = 50;
    Kind kind = Kind::Banner;

    static AdSize banner() { return {320, 50, Kind::Banner}; }
    static AdSize mediumRectangle() { return {300, 250, Kind::MediumRectangle}; }
    // Anchored adaptive banner of the given width: 15 % of the screen height, from 50 to 90 dp.
    static AdSize anchoredAdaptive(int widthDp, const ScreenMetrics& screen);
    static AdSize fullWidthAnchoredAdaptive(const ScreenMetrics& screen);
    bool operator==(const AdSize&) const = default;
};

// The trace's format name of a banner of this size: "banner", "rect" or "adaptive".
std::string_view bannerFormat(const AdSize& size);

struct AdRequest {
    std::vector<std::string> keywords{};
    std::map<std::string, std::string> extras{};
};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds{};
    int tagForChildDirectedTreatment = -1;  // -1 unspecified, 0 false, 1 true
    int tagForUnderAgeOfConsent = -1;
};

struct AdError {
    // Load errors.
    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;
    // Show errors.
    static constexpr int kNotReady = 4;
    static constexpr int kAlreadyShowing = 5;

    int code = kInternalError;
    std::string domain = "primary.sdk";
    std::string message{};
};

struct Reward {
    std::string type{};
    double amount = 0.0;
};

// Revenue of one impression, as the paid event reports it.
struct AdValue {
    std::string currencyCode{};
    std::int64_t valueMicros = 0;
    int precision = 0;
};

struct InitializationStatus {
    std::map<std::string, bool> adapters{};  // adapter name -> ready
};

// An event of an ad object. Handlers may be added from any thread and run on the network's thread.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler) {
        if (!handler) return;
        std::lock_guard lock(m_);
        handlers_.push_back(std::move(handler));
    }
    void clear() {
        std::vector<Handler> old;
        std::lock_guard lock(m_);
        old.swap(handlers_);
    }
    bool empty() const {
        std::lock_guard lock(m_);
        return handlers_.empty();
    }
    // Called by the network.
    void fire(const Args&... args) {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(m_);
            copy = handlers_;
        }
        for (auto& h : copy) h(args...);
    }

  private:
    mutable std::mutex m_;
    std::vector<Handler> handlers_;
};

}  // namespace eng::sdk
