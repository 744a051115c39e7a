#pragma once
// Configuration values of the menus: store addresses and share texts. The game fills them from its
// configuration at start-up; nothing is built in, and an empty address opens nothing.
#include <string>

namespace eng::os {
struct Config;
}

namespace game {

struct FrontendLinks {
    std::string ratePrefix;      // this app's store page, followed by the application identifier
    std::string moreGames;       // the maker's page in the store
    std::string crossPromotion;  // the promoted app's store page (mode panel)
    std::string shareSubject;
    std::string shareBody;
};

const FrontendLinks& frontendLinks();
void setFrontendLinks(FrontendLinks links);
// The menus' values from the game's configuration file; also sets the application identifier that
// the rate link appends.
void applyFrontendConfig(const eng::os::Config& config);

}  // namespace game
