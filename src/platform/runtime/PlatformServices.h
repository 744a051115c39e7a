#pragma once
// The platform services of a running game as components reach them: the SDK layer (ad networks,
// dispatcher, analytics, consent, device), the calendar clock and the player settings an app may
// change at run time. The host fills them; a component finds them through its engine.
#include <chrono>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/sdk/sdk_layer.h"

namespace eng {

// Settings a game asks the engine for. Recorded here: a headless run has no screen to keep awake
// and no renderer to scale down.
struct PlayerSettings {
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    bool runInBackground = false;
    int sleepTimeout = kSystemSetting;
    int textureMipmapLimit = 0;  // 0 full resolution, 1 half, 2 quarter, 3 eighth
    int pixelLightCount = 4;
};

class PlatformServices {
  public:
    explicit PlatformServices(Engine&) {}

    sdk::SdkLayer* sdk = nullptr;  // none: ads, analytics and consent do nothing
    sdk::WallClock wallClock{};    // empty: the system clock
    PlayerSettings player{};
    // A folder for what the game can make again but would rather not (built navigation meshes);
    // empty: keep nothing between runs.
    std::filesystem::path cacheDir{};

    std::chrono::system_clock::time_point now() const {
        return wallClock ? wallClock() : std::chrono::system_clock::now();
    }
};

// The engine's services (made on first use).
PlatformServices& platformServices(Engine& e);
// The SDK layer of the engine, or nullptr.
sdk::SdkLayer* sdkLayer(Engine& e);

// Hooks the SDK layer into the engine's frame: at the start of every frame (before Update) the
// layer is advanced to the frame's unscaled time (a manual clock only; a real one runs by itself)
// and the main-thread dispatcher is drained once. Returns the hook's id.
int attachSdk(Engine& e, sdk::SdkLayer& layer, sdk::WallClock wallClock = {});
void detachSdk(Engine& e, int hook);

}  // namespace eng
