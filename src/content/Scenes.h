#pragma once
// Scene builders, one file each.
namespace eng {
class Engine;
}

namespace game {

void buildStartupScene(eng::Engine& e);
void buildMainMenuScene(eng::Engine& e);
// mode 1 "Snow GP", 2 "City GP", 3 "City GP New".
void buildGameplayScene(eng::Engine& e, int mode);
void buildConsentScene(eng::Engine& e);
void registerResources(eng::Engine& e);

}  // namespace game
