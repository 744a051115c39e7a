/*
 * Holds the one set of menu links and share texts that the configuration fills and the menu
 * components read when they open a link.
 */
#include "frontend/Links.h"

#include "platform/os/config.h"
#include "platform/shell/Shell.h"

namespace game {
namespace {
FrontendLinks& current() {
    static FrontendLinks l;
    return l;
}
}  // namespace

const FrontendLinks& frontendLinks() {
    return current();
}
void setFrontendLinks(FrontendLinks links) {
    current() = std::move(links);
}

void applyFrontendConfig(const eng::os::Config& config) {
    // Values are matched by position, so their order must follow the fields of `FrontendLinks`.
    setFrontendLinks({config.links.ratePrefix, config.links.moreGames, config.links.crossPromotion,
                      config.share.subject, config.share.body});
    eng::os::setApplicationIdentifier(config.appId);
}

}  // namespace game
