/*
 * Builds a running game in one constructor, then keeps the save and the SDK layer in step with the
 * engine through hooks. Construction goes from the data folder and configuration to the device,
 * the SDK layer, the engine's setup and the save, later steps using what earlier ones made. During
 * a frame the pre-update hooks record the unscaled time and advance the layer, and the
 * end-of-frame hook commits the save. Pausing commits as well, while quitting and destruction go
 * through closeSave.
 */
#include "platform/runtime/Runtime.h"

#include <cstdlib>

#include "platform/core/Drawing.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/PlatformServices.h"
#include "platform/ui/Inspect.h"
#include "platform/ui/RectPlacement.h"

namespace eng {

std::filesystem::path Runtime::defaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be a bare
    // relative "sniper".
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "sniper";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/sniper";
    return std::filesystem::current_path() / ".sniper-data";
}

std::filesystem::path Runtime::defaultConfigFile() {
    if (const char* c = std::getenv("SNIPER_CONFIG"); c && *c) return c;
    std::filesystem::path local = "assets/config/game.json";
    std::error_code ec;
    // The error_code overload makes a failed lookup count as "not there" instead of throwing.
    if (std::filesystem::exists(local, ec)) return local;
#ifdef SNIPER_DEFAULT_CONFIG
    return SNIPER_DEFAULT_CONFIG;
#else
    return local;
#endif
}

std::chrono::system_clock::time_point Runtime::wallNow() const {
    if (opts_.clock == sdk::ClockMode::Real) return std::chrono::system_clock::now();
    // With a start at 12:00:00 and 90.5 stored seconds this gives 12:01:30.5. The value is atomic,
    // so a clock call from another thread reads it whole.
    auto since = std::chrono::duration<double>(clockSeconds_.load());
    return started_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
}

Runtime::Runtime(RuntimeOptions opts) : opts_(std::move(opts)), started_(std::chrono::system_clock::now()) {
    if (opts_.dataDir.empty()) opts_.dataDir = defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(opts_.dataDir, ec);

    os::ConfigLoad load = os::loadConfig(opts_.configFile.empty() ? defaultConfigFile() : opts_.configFile);
    config_ = std::move(load.config);
    configProblems_ = std::move(load.problems);
    // Must run before the device and the SDK layer are made, since both are built from the
    // adjusted configuration.
    if (opts_.configure) opts_.configure(config_);
    device_ = std::make_unique<os::Device>(config_.device);
    sdk::WallClock clock = opts_.wallClock ? opts_.wallClock : sdk::WallClock([this] { return wallNow(); });
    sdk::SdkOptions so;
    so.clock = opts_.clock;
    so.dataDir = opts_.dataDir;
    so.wallClock = clock;
    so.screen = sdk::ScreenMetrics::of(static_cast<int>(opts_.screenWidth),
                                       static_cast<int>(opts_.screenHeight), opts_.screenDensity);
    sdk_ = std::make_unique<sdk::SdkLayer>(config_, *device_, so);

    engine_.makeCurrent();
    setNothingDraws(engine_, opts_.nothingDraws);
    Random::seed(opts_.seed);
    ui::registerInspectors();
    // Input is part of every frame: its pre-update hook turns queued events into the frame's state.
    input::InputState::of(engine_).setScreenSize({opts_.screenWidth, opts_.screenHeight});
    ui::setScreenSize({opts_.screenWidth, opts_.screenHeight});
    for (const auto& p : configProblems_) startupWarnings_.push_back("configuration: " + p);
    prefs_ = PrefStore::open(opts_.dataDir / "prefs.db");
    if (!prefs_->openMessage().empty()) startupWarnings_.push_back(prefs_->openMessage());
    for (const auto& w : prefs_->loadWarnings()) startupWarnings_.push_back(w);
    for (const auto& w : startupWarnings_) Log::warning(w);
    prefs_->setWarningSink([](const std::string& line) { Log::warning(line); });
    saveWatch_ = std::make_unique<SaveWatch>(*prefs_);
    setPrefs(prefs_.get());
    // Added ahead of attachSdk's hook so that, with hooks run in the order added, the calendar
    // clock already shows this frame when the layer advances.
    engine_.preUpdateHooks().add([this] { clockSeconds_.store(engine_.time().unscaledTime); });
    sdkHook_ = attachSdk(engine_, *sdk_, clock);
    platformServices(engine_).cacheDir = opts_.dataDir / "cache";
    engine_.endOfFrameHooks().add([this] {
        prefs_->commit();
        saveWatch_->afterCommit();
    });
    engine_.quitHooks().add([this] { closeSave(); });
}

Runtime::~Runtime() {
    closeSave();
    // Clears the pointer the constructor handed out before the store behind it is destroyed with
    // the members.
    setPrefs(nullptr);
}

bool Runtime::closeSave() {
    return saveWatch_->close(kCloseWait);
}

void Runtime::applicationPause(bool paused) {
    engine_.applicationPause(paused);
    sdk_->notifyAppState(paused ? sdk::AppState::Background : sdk::AppState::Foreground);
    // Comes last, so what components and listeners write while handling the pause is part of this
    // commit.
    if (paused) {
        prefs_->commit();
        saveWatch_->afterCommit();
    }
}

void Runtime::setScreen(int widthPx, int heightPx) {
    const auto metrics = sdk::ScreenMetrics::of(widthPx, heightPx, opts_.screenDensity);
    // Unchanged metrics are dropped, so repeated calls with one size do not set the screen again.
    if (sdk_->primary().screen() != metrics) sdk_->primary().setScreen(metrics);
}

void Runtime::quit() {
    engine_.quit();
    // If the quit hook has already closed the save, this second close tries again without waiting.
    closeSave();
}

}  // namespace eng
