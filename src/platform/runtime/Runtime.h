#pragma once
// The host of a running game: the engine, the save and the platform services, wired so that the
// frame order holds (the save commits at the end of every frame, on quit and on going to the
// background). The window and the headless runner both drive a Runtime.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace eng {

struct RuntimeOptions {
    std::filesystem::path dataDir;  // empty: the user's data folder
    float frameTime = 1.f / 60.f;   // fixed frame time of headless runs
    uint32_t seed = 12345;
    float screenWidth = 1920, screenHeight = 1080;  // headless screen; the window sets its own
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions opts);
    ~Runtime();

    Engine& engine() { return engine_; }
    PrefStore& prefs() { return *prefs_; }
    const RuntimeOptions& options() const { return opts_; }
    const std::filesystem::path& dataDir() const { return opts_.dataDir; }

    // One headless frame of the fixed frame time.
    void frame() { engine_.step(opts_.frameTime); }
    void frame(float dt) { engine_.step(dt); }
    // The app went to the background (true) or came back (false).
    void applicationPause(bool paused);
    void quit();

    static std::filesystem::path defaultDataDir();

private:
    RuntimeOptions opts_;
    Engine engine_;
    std::unique_ptr<PrefStore> prefs_;
};

}  // namespace eng
