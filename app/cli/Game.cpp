#include "cli/Game.h"

#include "content/GameContent.h"

namespace sniper {

std::unique_ptr<eng::Runtime> makeGame(eng::RuntimeOptions opts) {
    auto rt = std::make_unique<eng::Runtime>(std::move(opts));
    game::registerContent(rt->engine());
    return rt;
}

}  // namespace sniper
