#include "content/GameContent.h"

#include "ads/AdManager.h"
#include "content/ContentTypes.h"
#include "content/PlayerRigs.h"
#include "content/Scenes.h"
#include "media/art/Sprites.h"
#include "platform/core/Engine.h"

namespace game {

void registerContent(eng::Engine& e) {
    // The component types the scenes are built from (registering again is nothing).
    content::registerContentTypes();
    auto& list = e.sceneList();
    list.define(kStartupSceneName, kStartupScene, buildStartupScene);
    list.define(kMainMenuSceneName, kMainMenuScene, buildMainMenuScene);
    list.define("Snow GP", 2, [](eng::Engine& en) { buildGameplayScene(en, 1); });
    list.define("City GP", 3, [](eng::Engine& en) { buildGameplayScene(en, 2); });
    list.define("City GP New", 4, [](eng::Engine& en) { buildGameplayScene(en, 3); });
    // Loaded by name only; it hosts the consent service's own flow.
    list.define(kConsentSceneName, -1, buildConsentScene);
    // Loaded by name only: a bare vantage point to try the aim on.
    list.define(content::kAimRangeSceneName, -1, content::buildAimRange);
    registerResources(e);
    art::registerSprites();
    // The ad manager and the app-open ad are made just before the first scene is built (so that
    // scene's start-up calls and events reach them) and then survive every load.
    e.sceneUnloadHooks().add([&e] {
        createAdManager(e);
        createAppOpenAd(e);
    });
}

}  // namespace game
