#include "cli/Game.h"

#include "content/GameContent.h"
#include "frontend/Links.h"
#include "platform/adview/HouseAds.h"

namespace sniper {

std::unique_ptr<eng::Runtime> makeGame(eng::RuntimeOptions opts) {
    auto rt = std::make_unique<eng::Runtime>(std::move(opts));
    game::registerContent(rt->engine());
    // Store links, share texts and the app id come from the configuration.
    game::applyFrontendConfig(rt->config());
    // The ad networks' own views over the game.
    eng::adview::install(rt->engine());
    return rt;
}

}  // namespace sniper
