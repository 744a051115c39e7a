/*
 * Runs the game against a real window in three ways: for play, for a single picture, and for
 * frame-time statistics. Play and statistics share WindowGame, which ties the runtime to the
 * window, controls, system services and sound; play leaves the loop to the window, while
 * statistics drives it frame by frame. The picture path wires up its own runtime and hidden
 * window, because a scenario runner advances its frames. A sound recording can accompany each of
 * them, and a run that cannot start its recording ends with status 2.
 */
#include "cli/WindowGame.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli/Downscale.h"
#include "cli/Game.h"
#include "cli/SaveNotice.h"
#include "cli/Scenario.h"
#include "cli/Steps.h"
#include "cli/WindowControls.h"
#include "content/GameContent.h"
#include "media/sound/Sounds.h"
#include "platform/audio/Recorder.h"
#include "platform/audio/SdlOutput.h"
#include "platform/render/Window.h"
#include "platform/shell/Share.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Pointer.h"
#include "state/Progress.h"

namespace sniper {
namespace {

// The system clipboard, through SDL (the window's video subsystem must be up).
class SdlClipboard : public eng::os::Clipboard {
  public:
    void setText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
    std::string text() const override {
        // The text is copied before SDL_free because SDL hands over a buffer the caller must
        // release. A null result reads as an empty clipboard.
        char* t = SDL_GetClipboardText();
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    }
};

}  // namespace

std::unique_ptr<eng::audio::Recorder> startRecording(eng::Engine& e, const std::filesystem::path& wav) {
    auto r = std::make_unique<eng::audio::Recorder>();
    // A null return means the reason is already printed, so callers need only test the pointer.
    // Sounds are registered and the recorder attached after start() has succeeded, which leaves
    // the engine untouched on failure.
    if (!r->start(wav)) {
        std::fprintf(stderr, "sniper: cannot record sound: %s\n", r->error().c_str());
        return nullptr;
    }
    game::sounds::registerSounds();
    r->attach(e);
    return r;
}

bool finishRecording(eng::audio::Recorder& r, const std::filesystem::path& wav) {
    // The figures are taken before stop() ends the recording and are printed only if it succeeds.
    // On failure the caller gets false, which runScreenshot turns into status 2.
    const double seconds = r.seconds();
    const float peak = r.peak();
    const auto clipped = static_cast<unsigned long long>(r.clippedSamples());
    if (!r.stop()) {
        std::fprintf(stderr, "sniper: %s: %s\n", wav.c_str(), r.error().c_str());
        return false;
    }
    std::fprintf(stderr, "sniper: recorded %.1f s of sound to %s (peak %.2f, %llu samples at full scale)\n",
                 seconds, wav.c_str(), peak, clipped);
    return true;
}

WindowGame::WindowGame(eng::RuntimeOptions opts, eng::render::WindowOptions wo, const AudioOptions& ao) {
    // Whatever clock the caller chose is replaced, since a window runs in real time.
    opts.clock = eng::sdk::ClockMode::Real;
    rt_ = makeGame(std::move(opts));
    if (wo.appId.empty()) wo.appId = eng::os::applicationIdentifier();
    window_ = std::make_unique<eng::render::Window>(wo);
    window_->attach(rt_->engine());
    fitScreen();
    controls_ = std::make_unique<WindowControls>(rt_->engine());
    saveNotice_ = std::make_unique<SaveNotice>(*rt_);
    // The handler uses controls_, so it is installed after they exist. pauseMission() only sets a
    // flag that the next frame acts on. Coming back to the foreground lifts the application pause
    // but does not press resume.
    window_->setBackgroundHandler([this](bool background) {
        rt_->applicationPause(background);
        if (background) controls_->pauseMission();
    });
    opener_ = std::make_unique<eng::os::SystemOpener>();
    // The setters take plain pointers; the members keep the objects alive, and the destructor
    // clears both pointers before those members go.
    eng::os::setUrlOpener(opener_.get());
    clipboard_ = std::make_unique<SdlClipboard>();
    eng::os::setClipboard(clipboard_.get());
    // The sound device, when one opens (otherwise the sources stay on the silent backend). It
    // opens before the first scene, so no source starts on the silent one.
    sound_ = std::make_unique<eng::audio::SdlOutput>();
    // Recording takes the place of the sound device: with a WAV path given, the device is not
    // opened, even if the recording fails to start.
    if (!ao.recordWav.empty()) {
        recordWav_ = ao.recordWav;
        recorder_ = startRecording(engine(), recordWav_);
        // A constructor has no status to return, so the failure is kept for runWindowed and
        // runStats to check before they load a scene.
        recordingFailed_ = !recorder_;
    } else if (sound_->open()) {
        game::sounds::registerSounds();
    }
}

WindowGame::~WindowGame() {
    // The game quits first, while its window, controls and sound still exist. The recording is
    // finished after that and before the recorder is destroyed. The controls go before the window,
    // and their destructor still needs the engine to remove its hook, so rt_ is not reset here.
    rt_->quit();
    saveNotice_.reset();
    if (recorder_) finishRecording(*recorder_, recordWav_);
    recorder_.reset();
    sound_.reset();
    eng::os::setClipboard(nullptr);
    eng::os::setUrlOpener(nullptr);
    controls_.reset();
    window_.reset();
}

void WindowGame::fitScreen() {
    rt_->setScreen(window_->drawableWidth(), window_->drawableHeight());
}

bool WindowGame::frame(float dt) {
    // A false result means the caller must stop. Quitting is checked here and again after the
    // step, since the step itself can request it.
    if (!window_->pollEvents() || engine().quitRequested()) return false;
    // Comes after the events are polled, so that a new window size is in force for the step that
    // follows.
    fitScreen();
    engine().step(dt);
    window_->swap();
    return !engine().quitRequested();
}

void WindowGame::run() {
    window_->run(engine(), [this] { fitScreen(); });
}

bool displayAvailable() {
    return eng::render::Window::displayAvailable();
}

int runWindowed(eng::RuntimeOptions opts, eng::render::WindowOptions wo, const AudioOptions& ao) {
    WindowGame game(std::move(opts), std::move(wo), ao);
    if (game.recordingFailed()) return 2;
    // Loading waits until the constructor has set up the sound and the recording check has passed.
    game.engine().loadSceneNow(game::kStartupSceneName);
    game.run();
    return 0;
}

int runScreenshot(eng::RuntimeOptions opts, const std::filesystem::path& png, double afterSeconds,
                  const std::string& scenarioFile, int width, int height, eng::render::WindowOptions wo,
                  const AudioOptions& ao) {
    auto rt = makeGame(std::move(opts));
    std::unique_ptr<eng::audio::Recorder> recorder;
    // The assignment runs only when a path was given, thanks to the short circuit; without one,
    // recorder stays null and the run goes on without recording.
    if (!ao.recordWav.empty() && !(recorder = startRecording(rt->engine(), ao.recordWav))) return 2;
    wo.hidden = true;
    eng::render::Window window(wo);
    std::fprintf(stderr, "sniper: drawing with %s\n", window.renderer().glVersion());
    // Attaching sizes the game's screen and input to the window. Nobody sees the frames before the
    // picture, so the window stops drawing each one (the renderer keeps no state between frames
    // that the picture depends on); the picture is drawn once at the end.
    window.attach(rt->engine());
    window.detach();
    rt->setScreen(window.drawableWidth(), window.drawableHeight());
    SaveNotice notice(*rt);
    // Standard output carries the trace; the messages in this function go to stderr so that they
    // do not break the JSON Lines.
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
        // A failed step does not end the function: the picture is still taken, and the status 2 is
        // returned at the end.
        rc = runner.run(steps);
    } else {
        // The braces build [{"load": <startup scene>}], an array holding one step, which is the
        // form run() expects.
        rc = runner.run(nlohmann::json::array({{{"load", game::kStartupSceneName}}}));
    }
    runner.waitSeconds(afterSeconds);
    if (!downscale(window.renderToImage(), width, height).writePng(png)) {
        std::fprintf(stderr, "sniper: could not write %s\n", png.c_str());
        return 2;
    }
    std::fprintf(stderr, "sniper: saved %s\n", png.c_str());
    // The recording ends after the picture, so it also covers the wait before it.
    if (recorder && !finishRecording(*recorder, ao.recordWav)) return 2;
    return rc;
}

// ---------------------------------------------------------------- frame statistics

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the nearest rank without interpolating; v is a copy because it gets sorted. With 90
// samples and p = 0.99, 0.99 * 89 + 0.5 = 88.61 gives index 88, the second largest. An empty list
// gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

struct Sample {
    // Both lists grow together, so entry i of each belongs to the same frame; a frame that ends
    // the run is in neither.
    std::vector<double> work, interval;  // ms: making a frame; from one frame to the next
};

// Frames of the mission on the real clock for `seconds`, paced to the engine's target rate when
// `paced`.
Sample measure(WindowGame& g, double seconds, bool paced) {
    Sample s;
    eng::render::FramePacer pacer;
    pacer.wait(0);
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The first frame has no measured predecessor, so it gets a nominal step; later ones get the
    // interval the pacer returned.
    float dt = 1.f / 60.f;
    while (Clock::now() < end) {
        const auto t0 = Clock::now();
        // The clamp limits how far the game moves after a stall: a 0.4 s interval advances it by
        // 0.25 s but is still recorded as 400 ms.
        if (!g.frame(std::clamp(dt, 0.f, 0.25f))) break;
        s.work.push_back(ms(Clock::now() - t0));
        dt = pacer.wait(paced ? g.engine().time().targetFrameRate : 0);
        s.interval.push_back(dt * 1000.0);
    }
    return s;
}

}  // namespace

// Levels count from 0 here, so a mode with 10 levels accepts 0 to 9. True means that the OkButton
// was pressed and the game is still running.
bool enterMission(WindowGame& g, int mode, int level) {
    const game::ModeRow* row = game::modeRow(mode);
    if (!row || level < 0 || level >= row->levels) return false;
    game::progress::chooseMode(mode);
    game::progress::confirmMode();
    // The maximum raises progress but never lowers it: with 7 unlocked, entering level 3 leaves 7;
    // with 2 unlocked, entering level 5 makes it 5.
    game::progress::setUnlocked(std::max(game::progress::unlocked(), level));
    game::progress::setLevel(level);
    g.engine().loadSceneNow(row->sceneName);
    // Gives up after 900 frames of 0.1 s, which is 90 s of game time stepped as fast as the frames
    // run.
    for (int i = 0; i < 900; ++i) {
        if (!g.frame(0.1f)) return false;
        // The result is ignored because there may be nothing to skip in this frame.
        eng::ui::pressByName("skipbutton");
        // pressByName returns a reason on failure and nothing on success, so the negation means
        // that the button was pressed.
        if (!eng::ui::pressByName("OkButton")) {
            // One short frame lets the press take effect before the tutorial is looked for.
            g.frame(1.f / 60.f);
            // A first level's tutorial holds the game until its hint is dismissed.
            for (int j = 0; j < 50 && g.engine().find("tutorial_ob"); ++j) {
                if (!eng::ui::pressByName("TutorialGotIt")) return g.frame(1.f / 60.f);
                if (!g.frame(0.1f)) return false;
            }
            return true;
        }
    }
    return false;
}

int runStats(eng::RuntimeOptions opts, const StatsOptions& so, const AudioOptions& ao,
             eng::render::WindowOptions wo) {
    wo.hidden = true;
    wo.vsync = false;  // the pacer alone holds the rate, whatever the display does
    WindowGame g(std::move(opts), wo, ao);
    if (g.recordingFailed()) return 2;
    if (so.sweep) {
        struct Row {
            int mode, level;
            double median, p99;
        };
        std::vector<Row> rows;
        for (int mode = 1; mode <= 3; ++mode)
            for (int level = 0; level < game::modeRow(mode)->levels; ++level) {
                // A level that cannot be entered is reported and left out of the table, and the
                // sweep goes on.
                if (!enterMission(g, mode, level)) {
                    std::printf("mode %d level %d: the aim never came\n", mode, level + 1);
                    continue;
                }
                // Unpaced, so that 1.5 s yields as many samples as the machine can make; only the
                // work times are used.
                Sample s = measure(g, 1.5, false);
                rows.push_back({mode, level, percentile(s.work, 0.5), percentile(s.work, 0.99)});
                std::fprintf(stderr, "mode %d level %d: median %.2f ms\n", mode, level + 1,
                             rows.back().median);
            }
        // Puts the heaviest level, by median, at the top.
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.median > b.median; });
        std::printf("mode level  median ms  p99 ms\n");
        for (const Row& r : rows)
            std::printf("%4d %5d  %9.2f  %6.2f\n", r.mode, r.level + 1, r.median, r.p99);
        return 0;
    }
    const int mode = so.mode ? so.mode : kHeaviestMode;
    // The option counts levels from 1 and the code from 0, so level 5 becomes 4. Mode 0 means none
    // was given and selects the built-in pair, whose level already counts from 0.
    const int level = so.mode ? so.level - 1 : kHeaviestLevel;
    // This also rejects an unknown mode, which is why modeRow(mode) can be dereferenced in the
    // report below.
    if (!enterMission(g, mode, level)) {
        std::fprintf(stderr, "sniper: mode %d level %d does not reach the aim\n", mode, level + 1);
        return 2;
    }
    Sample s = measure(g, so.seconds, true);
    std::printf("mission: mode %d, level %d (%s), window %d x %d, driver %s, %s\n", mode, level + 1,
                game::modeRow(mode)->sceneName, g.window().drawableWidth(), g.window().drawableHeight(),
                g.window().videoDriver().c_str(), g.window().renderer().glVersion());
    std::printf("frames: %zu in %.1f s\n", s.work.size(), so.seconds);
    std::printf("frame time: median %.2f ms, p99 %.2f ms\n", percentile(s.work, 0.5),
                percentile(s.work, 0.99));
    // The interval includes the pacer's wait and the frame time does not: at a target of 60, a
    // frame that takes 5 ms to make should still show an interval near 16.7 ms.
    std::printf("frame interval: median %.2f ms, p99 %.2f ms\n", percentile(s.interval, 0.5),
                percentile(s.interval, 0.99));
    return 0;
}

}  // namespace sniper
