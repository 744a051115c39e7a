// `sniper`: the game in a window, or with no display the headless demo; `sniper scenario FILE`,
// `sniper prefs ...` and the other tools.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/Autoplay.h"
#include "cli/Demo.h"
#include "cli/Game.h"
#include "cli/PrefsTool.h"
#include "cli/Scenario.h"
#include "cli/Steps.h"
#include "cli/WindowGame.h"
#include "platform/core/Log.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/sdk_layer.h"

namespace {

int runScenario(const std::string& file, eng::RuntimeOptions opts) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "sniper: cannot open scenario %s\n", file.c_str());
        return 2;
    }
    nlohmann::json steps;
    try {
        steps = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sniper: %s is not valid JSON: %s\n", file.c_str(), e.what());
        return 2;
    }
    auto rt = sniper::makeGame(std::move(opts));
    sniper::Trace trace(stdout);
    sniper::ScenarioRunner runner(*rt, trace);
    sniper::registerGameSteps(runner);
    int rc = runner.run(steps);
    // The run ends here: what could not be saved is told while the trace still listens.
    rt->closeSave();
    return rc;
}

// A length of time for an option: a finite number of seconds above 0 and at most `max`.
CLI::Validator secondsUpTo(double max) {
    return CLI::Validator(
        [max](std::string& v) {
            char* end = nullptr;
            const double d = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end != '\0' || !std::isfinite(d) || d <= 0 || d > max)
                return "expected a number of seconds above 0 and at most " + std::to_string(int(max)) +
                       ", got " + v;
            return std::string();
        },
        "SECONDS");
}

// Lists the stored analytics events (the newest `limit`) and, per mode and level, how many missions
// were started, won and failed.
int analyticsTool(const std::filesystem::path& dataDir, std::size_t limit) {
    const auto file = dataDir / eng::sdk::SdkLayer::kAnalyticsFile;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        std::printf("no events recorded yet (%s does not exist)\n", file.c_str());
        return 0;
    }
    try {
        std::fputs(eng::sdk::formatReport(eng::sdk::readAnalyticsReport(file, limit)).c_str(), stdout);
        return 0;
    } catch (const eng::sdk::AnalyticsError& e) {
        std::fprintf(stderr, "sniper: cannot read %s: %s\n", file.c_str(), e.what());
        return 1;
    }
}

// A run without --data-dir plays on a fresh save in a folder of its own, removed when the program
// ends, so scripted and measured runs leave nothing behind.
class ScratchDataDir {
  public:
    ScratchDataDir() = default;
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    ~ScratchDataDir() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    std::filesystem::path make() {
        if (!path_.empty()) return path_;
        std::string tmpl = (std::filesystem::temp_directory_path() / "sniper-run-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "sniper: cannot make a folder for a fresh save like %s\n", tmpl.c_str());
            std::exit(1);
        }
        path_ = tmpl;
        return path_;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"sniper: a first-person sniper mission game"};
    // Options of the whole program are taken on either side of a subcommand
    // (`sniper scenario FILE --data-dir D` as well as `sniper --data-dir D scenario FILE`): the
    // subcommands made after this pass what they do not know on to the program.
    app.fallthrough();
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "where the save and the event store live");
    app.require_subcommand(0, 1);

    auto* scenario = app.add_subcommand("scenario", "run a scripted scenario headless and print a trace");
    std::string scenarioFile;
    scenario->add_option("file", scenarioFile, "the scenario (a JSON array of steps)")->required();

    auto* prefs = app.add_subcommand("prefs", "show and edit the save");
    std::vector<std::string> prefArgs;
    prefs->add_option("args", prefArgs, "list | get KEY | set KEY int|float|string VALUE | delete KEY");
    prefs->allow_extras();

    auto* analytics =
        app.add_subcommand("analytics", "list the stored analytics events and the missions per level");
    std::size_t analyticsLimit = 50;
    analytics->add_option("--limit", analyticsLimit, "how many of the newest events to list");

    auto* autoplay =
        app.add_subcommand("autoplay", "the bot plays missions headless with the player's controls");
    sniper::AutoplayOptions autoplayOpts;
    autoplay->add_option("--mode", autoplayOpts.mode, "the mode to play (1 to 3)");
    autoplay->add_option("--level", autoplayOpts.level, "one level of the mode, from 1");
    autoplay->add_flag("--all", autoplayOpts.all, "every level of every mode");
    autoplay->add_flag("--json", autoplayOpts.json, "print JSON Lines");
    autoplay->add_flag("--economy", autoplayOpts.economy,
                       "with --all: from a fresh save through the menus, buying each next rifle");

    auto* demo = app.add_subcommand("demo", "run the headless demo");
    double demoSeconds = 20;
    demo->add_option("--seconds", demoSeconds, "game seconds to run")->check(secondsUpTo(3600));

    std::string screenshot;
    double screenshotAfter = 3;
    std::string screenshotScenario;
    app.add_option("--screenshot", screenshot, "run hidden and save the screen as a PNG");
    app.add_option("--after", screenshotAfter, "seconds of game time before the screenshot");
    app.add_option("--scenario", screenshotScenario, "with --screenshot: the scenario to run first");
    const auto sizeCheck = [](const std::string& v) {
        int w = 0, h = 0;
        char x = 0;
        return std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) == 3 && x == 'x' && w > 0 && h > 0
                   ? std::string()
                   : std::string("expected WxH, e.g. 960x540");
    };
    std::string screenshotSize;
    app.add_option("--size", screenshotSize,
                   "with --screenshot: save the picture shrunk to WxH (e.g. 960x540)")
        ->check(sizeCheck);

    // The game's screen: the window's size and the ads' pixels per dp.
    std::string windowSize;
    app.add_option("--window", windowSize, "the game window's size in pixels, WxH (1280x720 unless given)")
        ->check(sizeCheck);
    float density = 0;
    app.add_option("--density", density,
                   "pixels per dp of the window as a device's screen (the ads' size); by default a "
                   "phone's short side is 360 dp, a tablet's (under 1.7:1) 600 dp")
        ->check(CLI::PositiveNumber);

    sniper::AudioOptions audioOpts;
    std::string recordAudio;
    app.add_option("--record-audio", recordAudio,
                   "with the window, --screenshot or --stats: write the mixed sound to this WAV file");

    bool stats = false, statsSweep = false;
    sniper::StatsOptions statsOpts;
    app.add_flag("--stats", stats, "play the heaviest mission in a hidden window and print its frame times");
    auto* topSeconds = app.add_option("--seconds", statsOpts.seconds,
                                      "with --stats: real seconds to measure; else the demo's game seconds")
                           ->check(secondsUpTo(3600));
    app.add_option("--mode", statsOpts.mode, "with --stats: the mode of the mission (1 to 3)");
    app.add_option("--level", statsOpts.level, "with --stats: the level of the mission, from 1");
    app.add_flag("--sweep", statsSweep, "with --stats: measure every mission briefly, heaviest first");

    bool gles = false;
    app.add_flag("--gles", gles, "draw through an OpenGL ES 3.0 context, as on phones (any window mode)");
    std::string quality = "high";
    app.add_option("--quality", quality,
                   "render quality: high, medium or low (shadows, surface detail, lights)")
        ->check(CLI::IsMember({"high", "medium", "low"}));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is not a failure; every mistake in the command line is a usage error.
        return app.exit(e) == 0 ? 0 : 2;
    }

    // `--seconds` before the subcommand, or with no subcommand and no display, is the demo's length.
    if (!stats && topSeconds->count() > 0 && demo->count("--seconds") == 0) demoSeconds = statsOpts.seconds;

    eng::RuntimeOptions opts;
    if (!dataDir.empty()) opts.dataDir = dataDir;
    ScratchDataDir scratch;
    const auto freshDataDir = [&scratch] { return scratch.make(); };
    opts.screenDensity = density;
    eng::render::WindowOptions window;
    if (!windowSize.empty()) std::sscanf(windowSize.c_str(), "%dx%d", &window.width, &window.height);
    window.gles = gles;
    window.quality = *eng::render::RenderQuality::named(quality);
    audioOpts.recordWav = recordAudio;
    if (!recordAudio.empty() && (*scenario || *prefs || *analytics || *demo)) {
        std::fprintf(stderr, "sniper: --record-audio goes with the window, --screenshot or --stats\n");
        return 2;
    }

    // Headless play (a scenario, the bot, the demo) draws nothing: the work that only serves the
    // picture is skipped.
    const auto headless = [&opts] {
        opts.nothingDraws = true;
        return opts;
    };
    if (*scenario) {
        // A scenario starts from a fresh save unless told otherwise.
        if (opts.dataDir.empty()) opts.dataDir = freshDataDir();
        // Log lines go to the trace; warnings and errors also to stderr, where the user looks.
        return runScenario(scenarioFile, headless());
    }
    if (*prefs) {
        if (opts.dataDir.empty()) opts.dataDir = eng::Runtime::defaultDataDir();
        return sniper::prefsTool(opts.dataDir, prefArgs);
    }
    if (*analytics) {
        if (opts.dataDir.empty()) opts.dataDir = eng::Runtime::defaultDataDir();
        return analyticsTool(opts.dataDir, analyticsLimit);
    }
    if (*autoplay) {
        // A fresh save unless told otherwise.
        if (opts.dataDir.empty()) opts.dataDir = freshDataDir();
        return sniper::runAutoplay(headless(), autoplayOpts);
    }
    if (*demo) return sniper::runHeadlessDemo(headless(), demoSeconds);
    if (stats) {
        if (!sniper::displayAvailable() && !std::getenv("SNIPER_UNDER_XVFB")) {
            // No display: again under a virtual one (if xvfb-run is missing, the hidden window
            // tries SDL's off-screen driver).
            setenv("SNIPER_UNDER_XVFB", "1", 1);
            std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"};
            args.insert(args.end(), argv, argv + argc);
            std::vector<char*> cargs;
            for (auto& a : args) cargs.push_back(a.data());
            cargs.push_back(nullptr);
            execvp(cargs[0], cargs.data());
        }
        if (opts.dataDir.empty()) opts.dataDir = freshDataDir();
        statsOpts.sweep = statsSweep;
        if (statsOpts.mode != 0 && (statsOpts.mode < 1 || statsOpts.mode > 3 || statsOpts.level < 1)) {
            std::fprintf(stderr, "sniper: --mode takes 1 to 3 and --level a level from 1\n");
            return 2;
        }
        eng::Log::setConsole(false);
        return sniper::runStats(opts, statsOpts, audioOpts, window);
    }
    if (!screenshot.empty()) {
        if (opts.dataDir.empty()) opts.dataDir = freshDataDir();
        int w = 0, h = 0;
        if (!screenshotSize.empty()) std::sscanf(screenshotSize.c_str(), "%dx%d", &w, &h);
        return sniper::runScreenshot(opts, screenshot, screenshotAfter, screenshotScenario, w, h, window,
                                     audioOpts);
    }
    if (sniper::displayAvailable()) return sniper::runWindowed(opts, window, audioOpts);
    if (!recordAudio.empty()) {
        std::fprintf(stderr, "sniper: no display to play in; record with --screenshot or --stats\n");
        return 2;
    }
    return sniper::runHeadlessDemo(headless(), demoSeconds);
}
