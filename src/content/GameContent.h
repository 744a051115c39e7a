#pragma once
// The game's content: its build list of scenes and the resource templates, registered with an
// engine before the first scene loads.
namespace eng {
class Engine;
}

namespace game {

// Build indices of the scenes the game loads by index.
inline constexpr int kStartupScene = 0;
inline constexpr int kMainMenuScene = 1;
inline constexpr const char* kStartupSceneName = "Startup";
inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr const char* kConsentSceneName = "ConsentScene";

void registerContent(eng::Engine& engine);

}  // namespace game
