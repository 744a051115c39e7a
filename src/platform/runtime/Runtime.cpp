#include "platform/runtime/Runtime.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/ui/RectPlacement.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Inspect.h"

namespace eng {

std::filesystem::path Runtime::defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "sniper";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/sniper";
    return std::filesystem::current_path() / ".sniper-data";
}

Runtime::Runtime(RuntimeOptions opts) : opts_(std::move(opts)) {
    if (opts_.dataDir.empty()) opts_.dataDir = defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(opts_.dataDir, ec);
    engine_.makeCurrent();
    Random::seed(opts_.seed);
    ui::registerInspectors();
    // Input is part of every frame: its pre-update hook turns queued events into the frame's state.
    input::InputState::of(engine_).setScreenSize({opts_.screenWidth, opts_.screenHeight});
    ui::setScreenSize({opts_.screenWidth, opts_.screenHeight});
    prefs_ = PrefStore::open(opts_.dataDir / "prefs.db");
    if (!prefs_->openMessage().empty()) Log::warning(prefs_->openMessage());
    setPrefs(prefs_.get());
    engine_.endOfFrameHooks().add([this] { prefs_->commit(); });
    engine_.quitHooks().add([this] { prefs_->commit(); });
}

Runtime::~Runtime() {
    prefs_->commit();
    setPrefs(nullptr);
}

void Runtime::applicationPause(bool paused) {
    engine_.applicationPause(paused);
    if (paused) prefs_->commit();
}

void Runtime::quit() {
    engine_.quit();
    prefs_->commit();
}

}  // namespace eng
