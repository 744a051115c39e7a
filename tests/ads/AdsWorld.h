// A running game host for the ad components: a Runtime on a fresh data folder with recognisable
// unit ids ("banner-0", "banner-1", ...), a simulated device, a calendar clock the test moves, and
// recorders for the SDK's ad reports and the debug log (both may be called on network threads).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AllAdsSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/PlatformServices.h"
#include "platform/runtime/Runtime.h"

namespace game::testing {

// A list of lines behind a mutex, since recorders may add from network threads while the test
// reads. Readers get copies, so no reference into the list outlives the lock.
class Lines {
  public:
    void add(std::string line) {
        std::lock_guard lock(m_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> all() const {
        std::lock_guard lock(m_);
        return lines_;
    }
    // Returns the lines and empties the list under one lock, so a line added meanwhile lands
    // either in the result or in the list afterwards. Tests use it to look only at what follows.
    std::vector<std::string> take() {
        std::lock_guard lock(m_);
        return std::exchange(lines_, {});
    }
    // Counts whole lines that are equal, not lines that contain the text; use starting() for a
    // prefix.
    int count(const std::string& line) const {
        std::lock_guard lock(m_);
        return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
    }
    bool has(const std::string& line) const { return count(line) > 0; }
    // Lines that start with prefix, in order.
    std::vector<std::string> starting(const std::string& prefix) const {
        std::lock_guard lock(m_);
        std::vector<std::string> out;
        // With position 0, rfind can match only at the very start, which makes it a prefix test.
        for (const auto& l : lines_)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

  private:
    mutable std::mutex m_;
    std::vector<std::string> lines_;
};

// The defaults describe a device that passes the memory and internet gates, in a release build
// with a manual clock, so a test names only what it changes.
struct Setup {
    bool internet = true;
    int memoryMB = 4096;
    bool development = false;
    eng::sdk::ClockMode clock = eng::sdk::ClockMode::Manual;
    // Runs after the fields above have been applied, so it can override them as well as the
    // recognisable ids.
    std::function<void(eng::os::Config&)> configure{};
};

// Gives each rotating format two ids, for example "rect-0" and "rect-1", so that a report shows
// which position in the list was used.
inline eng::os::Config recognisableIds(eng::os::Config c) {
    auto two = [](const std::string& f) { return std::vector<std::string>{f + "-0", f + "-1"}; };
    c.primary.banner = two("banner");
    c.primary.rect = two("rect");
    c.primary.interstitial = two("int");
    c.primary.rewarded = two("rew");
    c.primary.adaptive = two("adaptive");
    c.primary.appOpen = two("appopen");
    c.primary.appOpenSingle = "appopen-single";
    c.primary.testDeviceId = "TEST-DEVICE";
    c.primary.requestKeyword = "sniper";
    c.secondary.gameId = "game-1";
    c.secondary.interstitialPlacement = "video";
    c.secondary.rewardedPlacement = "rewardedVideo";
    return c;
}

class AdsWorld {
  public:
    explicit AdsWorld(Setup setup = {}) {
        // The class state is static and would carry latches from one test into the next. It is
        // reset here and again in the destructor.
        AllAdsSettings::resetClassState();
        eng::Log::setConsole(false);
        // The process id separates test programs running at the same time, and the counter
        // separates the worlds within one program.
        dir_ = std::filesystem::temp_directory_path() /
               ("sniper-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(dir_);
        eng::RuntimeOptions o;
        o.dataDir = dir_;
        // Names a file in the folder just removed, so no configuration left on the machine can
        // influence a test.
        o.configFile = dir_ / "no-config.json";
        o.clock = setup.clock;
        // Captures setup by value, because the parameter ends with the constructor while the
        // options may be used later.
        o.configure = [setup](eng::os::Config& c) {
            c = recognisableIds(c);
            c.device.internet = setup.internet;
            c.device.memoryMB = setup.memoryMB;
            c.device.development = setup.development;
            if (setup.configure) setup.configure(c);
        };
        // Stands still at the start time until passCalendarTime moves it; frames do not advance
        // it.
        o.wallClock = [this] {
            return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                std::chrono::duration<double>(wallSeconds_.load()));
        };
        rt_ = std::make_unique<eng::Runtime>(o);
        rt_->sdk().setAdObserver([this](const eng::sdk::AdTrace& a) {
            ads_.add(std::string(a.kind) + " " + std::string(eng::sdk::toString(a.network)) + " " +
                     std::string(a.format) + " " + std::string(a.unit));
        });
        rt_->sdk().setEventObserver(
            [this](const eng::sdk::EventTrace& e) { events_.add(std::string(e.name)); });
        sink_ = eng::Log::addSink([this](eng::LogLevel level, std::string_view line) {
            (level == eng::LogLevel::Error ? errors_ : logs_).add(std::string(line));
        });
    }
    // The order matters. The sink and observers write into this object's recorders, so they are
    // detached before the runtime shuts down. Log settings and volume are process-wide and are put
    // back for the next test. The error_code form of remove_all keeps a failed clean-up from
    // throwing out of the destructor.
    ~AdsWorld() {
        eng::Log::removeSink(sink_);
        rt_->sdk().setAdObserver(nullptr);
        rt_->sdk().setEventObserver(nullptr);
        rt_.reset();
        AllAdsSettings::resetClassState();
        eng::Log::setEnabled(true);
        eng::Log::setConsole(true);
        eng::audio::AudioListener::setVolume(1.f);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The callbacks hold this object's address, so a copy would still record into the original.
    AdsWorld(const AdsWorld&) = delete;
    AdsWorld& operator=(const AdsWorld&) = delete;

    eng::Runtime& rt() { return *rt_; }
    eng::Engine& engine() { return rt_->engine(); }
    eng::sdk::SdkLayer& sdk() { return rt_->sdk(); }
    eng::os::Device& device() { return rt_->device(); }
    eng::PrefStore& prefs() { return rt_->prefs(); }
    eng::PlatformServices& services() { return eng::platformServices(engine()); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt_->frame();
    }
    // Frames until `seconds` of unscaled time have passed.
    void wait(double seconds) {
        // The loop below allows 1e-9 s of slack, so that frame times whose sum rounds to just
        // under the target do not cost an extra frame.
        const double until = engine().time().unscaledTime + seconds;
        while (engine().time().unscaledTime < until - 1e-9) rt_->frame();
    }
    // Moves the calendar clock only (ad expiry), not the frames.
    void passCalendarTime(std::chrono::duration<double> d) { wallSeconds_ = wallSeconds_.load() + d.count(); }

    // The ad manager's object as the game makes it, with every ad of the start-up loaded.
    AllAdsSettings& manager(double settle = 2.0) {
        // The settle time picks the stage to test: after 0.1 s the manager exists but its ads are
        // not loaded, while the default 2 s covers the start-up requests and their loads.
        createAdManager(engine());
        wait(settle);
        return *AllAdsSettings::Instance.get();
    }

    // The networks' ad reports as "kind network format unit".
    Lines& ads() { return ads_; }
    Lines& events() { return events_; }
    Lines& logs() { return logs_; }
    Lines& errors() { return errors_; }

  private:
    // A function-local static in an inline member function is one object for the whole program, so
    // worlds made in different test sources never share a number.
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
    std::chrono::system_clock::time_point start_ = std::chrono::system_clock::now();
    // Atomic, so that the clock callback can read it from another thread while the test moves it.
    std::atomic<double> wallSeconds_{0};
    std::unique_ptr<eng::Runtime> rt_;
    // Declared after rt_ and so destroyed before it; the destructor therefore resets rt_ by hand
    // while these still exist.
    Lines ads_, events_, logs_, errors_;
    int sink_ = 0;
};

}  // namespace game::testing
