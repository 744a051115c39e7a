#pragma once
// The host of a running game: the configuration, the device, the SDK layer, the engine and the
// save, wired so that the frame order holds (the SDK layer is advanced and its dispatcher drained
// before Update; the save commits at the end of every frame, on quit and on going to the
// background). The window and the headless runner both drive a Runtime. When the save cannot be
// written the progress stays in memory and the log says so (SaveWatch); the game ends by trying once
// more, briefly waiting for another program's lock.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/os/config.h"
#include "platform/os/device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/runtime/SaveWatch.h"
#include "platform/sdk/sdk_layer.h"

namespace eng {

struct RuntimeOptions {
    std::filesystem::path dataDir;  // empty: the user's data folder
    float frameTime = 1.f / 60.f;   // fixed frame time of headless runs
    uint32_t seed = 12345;
    float screenWidth = 1920, screenHeight = 1080;  // headless screen; the window sets its own
    float screenDensity = 0;  // pixels per dp of the ads' screen; 0: by its shape (ScreenMetrics::of)
    // The configuration file; empty: defaultConfigFile().
    std::filesystem::path configFile;
    // Adjusts the configuration after it is read (tests, tools).
    std::function<void(os::Config&)> configure;
    // Manual: the SDK services move with the frames' unscaled time (headless, reproducible).
    // Real: they run on the real clock (the window).
    sdk::ClockMode clock = sdk::ClockMode::Manual;
    // Calendar time of the SDK layer (ad load times, event times). Empty: with the manual clock the
    // run's start time plus its unscaled time, so game time and calendar time agree; with the real
    // clock the system clock.
    sdk::WallClock wallClock;
    // Nothing will draw this run (headless play: the scenario runner, the bot): the engine skips
    // the work that only serves the picture (platform/core/Drawing.h). A window draws regardless.
    bool nothingDraws = false;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions opts);
    ~Runtime();

    Engine& engine() { return engine_; }
    PrefStore& prefs() { return *prefs_; }
    const RuntimeOptions& options() const { return opts_; }
    const std::filesystem::path& dataDir() const { return opts_.dataDir; }
    const os::Config& config() const { return config_; }
    const std::vector<std::string>& configProblems() const { return configProblems_; }
    // The warnings logged while the runtime was made, before anything could listen to the log: bad
    // configuration values, a save moved aside or not opened, rows of the save that could not be used.
    const std::vector<std::string>& startupWarnings() const { return startupWarnings_; }
    // While progress waits in memory for the save: a short line to show the player; empty otherwise.
    const std::string& saveNotice() const { return saveWatch_->notice(); }
    // The last write of the run: what is pending is written, waiting up to `kCloseWait` for another
    // program's lock, and an error line names whatever could not be. True when everything is on disk.
    // Quitting does this; so does destruction. Writes after it are committed as before.
    bool closeSave();
    static constexpr std::chrono::milliseconds kCloseWait{2000};
    os::Device& device() { return *device_; }
    sdk::SdkLayer& sdk() { return *sdk_; }

    // One headless frame of the fixed frame time.
    void frame() { engine_.step(opts_.frameTime); }
    void frame(float dt) { engine_.step(dt); }
    // The app went to the background (true) or came back (false): the engine's components and the
    // ad networks' app-state listeners hear of it; going to the background commits the save.
    void applicationPause(bool paused);
    void quit();
    // The screen changed size (the window): the ad networks lay their ads out on it, at the
    // options' density.
    void setScreen(int widthPx, int heightPx);

    static std::filesystem::path defaultDataDir();
    // $SNIPER_CONFIG, else assets/config/game.json in the working folder, else the source tree's.
    static std::filesystem::path defaultConfigFile();

  private:
    std::chrono::system_clock::time_point wallNow() const;

    RuntimeOptions opts_;
    os::Config config_;
    std::vector<std::string> configProblems_;
    std::chrono::system_clock::time_point started_;
    std::atomic<double> clockSeconds_{0};
    // Declared before the engine: the components' ads are released while the layer still runs.
    std::unique_ptr<os::Device> device_;
    std::unique_ptr<sdk::SdkLayer> sdk_;
    Engine engine_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<SaveWatch> saveWatch_;
    std::vector<std::string> startupWarnings_;
    int sdkHook_ = 0;
};

}  // namespace eng
