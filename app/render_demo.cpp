// `render_demo`: a window with a test scene (ground, a building, a person, vehicles, trees, sky,
// fog, a line, a trail and text). `--screenshot FILE` draws it in a hidden window and saves a PNG.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "demo/DemoScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"

int main(int argc, char** argv) {
    CLI::App app{"render_demo: the renderer's test scene"};
    std::string screenshot;
    int width = 1280, height = 720, frames = 30;
    app.add_option("--screenshot", screenshot, "draw hidden and write this PNG");
    app.add_option("--width", width, "window width")->check(CLI::Range(16, 8192));
    app.add_option("--height", height, "window height")->check(CLI::Range(16, 8192));
    app.add_option("--frames", frames, "frames to run before the screenshot")->check(CLI::Range(1, 100000));
    // On a bad option or a help request this macro returns from main, before an engine or window
    // exists.
    CLI11_PARSE(app, argc, argv);

    eng::Engine engine;
    engine.makeCurrent();
    eng::render::WindowOptions opts;
    opts.title = "Render demo";
    opts.width = width;
    opts.height = height;
    // The screenshot path alone picks the mode: with one, the window is hidden and does not wait
    // for the display's refresh.
    opts.hidden = !screenshot.empty();
    opts.vsync = screenshot.empty();
    std::unique_ptr<eng::render::Window> window;
    try {
        window = std::make_unique<eng::render::Window>(opts);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_demo: %s\n", e.what());
        return 1;
    }
    demo::buildDemoScene(engine);
    // The returned id is kept because removing the pass needs it.
    int pass = eng::render::addUiPass(demo::drawDemoOverlay);

    int rc = 0;
    if (!screenshot.empty()) {
        window->attach(engine);
        // Fixed steps make game time depend on the frame count, not on the machine: the default 30
        // frames are half a second, in which the comet turns about one radian. Its trail lasts one
        // second, so it needs 60 frames to reach full length.
        for (int i = 0; i < frames; ++i) engine.step(1.f / 60.f);
        if (window->renderToPng(screenshot)) {
            std::printf("wrote %s (%dx%d, %s, %s)\n", screenshot.c_str(), window->drawableWidth(),
                        window->drawableHeight(), window->renderer().glVersion(),
                        window->videoDriver().c_str());
        } else {
            std::fprintf(stderr, "render_demo: cannot write %s\n", screenshot.c_str());
            rc = 1;
        }
    } else {
        window->run(engine);
    }
    // The pass is removed while the window still exists, and the window goes before the engine it
    // was showing.
    eng::render::removeUiPass(pass);
    window.reset();
    return rc;
}
