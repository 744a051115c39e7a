/*
 * Keeps the SDK layer and calendar clock in the engine's PlatformServices and drives the layer
 * from a pre-update hook, whose id detachSdk needs to undo it.
 */
#include "platform/runtime/PlatformServices.h"

namespace eng {

PlatformServices& platformServices(Engine& e) {
    return e.service<PlatformServices>();
}

sdk::SdkLayer* sdkLayer(Engine& e) {
    auto* s = e.findService<PlatformServices>();
    return s ? s->sdk : nullptr;
}

int attachSdk(Engine& e, sdk::SdkLayer& layer, sdk::WallClock wallClock) {
    auto& s = platformServices(e);
    s.sdk = &layer;
    s.wallClock = std::move(wallClock);
    // Holds the layer by reference, so the layer must outlive the hook.
    return e.preUpdateHooks().add([&e, &layer] {
        layer.advanceTo(e.time().unscaledTime);
        layer.dispatcher().drain();
    });
}

void detachSdk(Engine& e, int hook) {
    e.preUpdateHooks().remove(hook);
    if (auto* s = e.findService<PlatformServices>()) {
        s->sdk = nullptr;
        s->wallClock = {};
    }
}

}  // namespace eng
