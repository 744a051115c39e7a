#include "cli/WindowGame.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli/Downscale.h"
#include "cli/Game.h"
#include "cli/Scenario.h"
#include "cli/Steps.h"
#include "content/GameContent.h"
#include "content/Sounds.h"
#include "platform/audio/SdlOutput.h"
#include "platform/render/Window.h"

namespace sniper {

bool displayAvailable() { return eng::render::Window::displayAvailable(); }

int runWindowed(eng::RuntimeOptions opts) {
    auto rt = makeGame(std::move(opts));
    eng::render::Window window;
    // The sound device, when one opens (otherwise the sources stay on the silent backend); made
    // after the window so it closes first.
    eng::audio::SdlOutput sound;
    if (sound.open()) game::sounds::registerSounds();
    // Losing focus is going to the background: the save commits and a mission pauses.
    window.addEventListener([&rt](const SDL_Event& ev) {
        if (ev.type != SDL_WINDOWEVENT) return;
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) rt->applicationPause(true);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) rt->applicationPause(false);
    });
    rt->engine().loadSceneNow(game::kStartupSceneName);
    window.run(rt->engine());
    rt->quit();
    return 0;
}

int runScreenshot(eng::RuntimeOptions opts, const std::filesystem::path& png, double afterSeconds,
                  const std::string& scenarioFile, int width, int height) {
    auto rt = makeGame(std::move(opts));
    eng::render::WindowOptions wo;
    wo.hidden = true;
    eng::render::Window window(wo);
    // Attaching sizes the game's screen and input to the window. Nobody sees the frames before the
    // picture, so the window stops drawing each one (the renderer keeps no state between frames
    // that the picture depends on); the picture is drawn once at the end.
    window.attach(rt->engine());
    window.detach();
    Trace trace(stdout);
    ScenarioRunner runner(*rt, trace);
    registerGameSteps(runner);
    int rc = 0;
    if (!scenarioFile.empty()) {
        std::ifstream in(scenarioFile);
        if (!in) {
            std::fprintf(stderr, "sniper: cannot open scenario %s\n", scenarioFile.c_str());
            return 2;
        }
        nlohmann::json steps;
        try {
            steps = nlohmann::json::parse(in);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sniper: %s is not valid JSON: %s\n", scenarioFile.c_str(), e.what());
            return 2;
        }
        rc = runner.run(steps);
    } else {
        rc = runner.run(nlohmann::json::array({{{"load", game::kStartupSceneName}}}));
    }
    runner.waitSeconds(afterSeconds);
    if (!downscale(window.renderToImage(), width, height).writePng(png)) {
        std::fprintf(stderr, "sniper: could not write %s\n", png.c_str());
        return 2;
    }
    std::fprintf(stderr, "sniper: saved %s\n", png.c_str());
    return rc;
}

}  // namespace sniper
