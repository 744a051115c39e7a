#pragma once
// A headless game: the runtime with the game's content registered.
#include <memory>

#include "platform/runtime/Runtime.h"

namespace sniper {

std::unique_ptr<eng::Runtime> makeGame(eng::RuntimeOptions opts);

}  // namespace sniper
