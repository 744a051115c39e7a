#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"

namespace eng::os {
class SystemOpener;
class Clipboard;
}  // namespace eng::os
namespace eng::audio {
class SdlOutput;
class Recorder;
}  // namespace eng::audio

namespace sniper {

class WindowControls;
class SaveNotice;

// Where the game's sound goes besides (or instead of) the sound device.
struct AudioOptions {
    // When set, the mixed output is written to this WAV file, the mixer driven by the frame clock;
    // the sound device is not opened then.
    std::filesystem::path recordWav;
};

// Starts recording to `wav` on `e` (before its first scene); null with a message on stderr when
// the file cannot be made.
std::unique_ptr<eng::audio::Recorder> startRecording(eng::Engine& e, const std::filesystem::path& wav);
// Stops, and says on stderr how long the recording is and how loud it got; false when the file
// could not be written.
bool finishRecording(eng::audio::Recorder& r, const std::filesystem::path& wav);

// The game in a window, with what the desktop gives it: the pointer, keys and wheel as the
// player's controls, addresses opened by the system's opener, the system clipboard, the sound
// output, and going to the background when the window loses focus (a running mission pauses).
class WindowGame {
  public:
    // Throws std::runtime_error when no window can be opened.
    WindowGame(eng::RuntimeOptions opts, eng::render::WindowOptions wo = {}, const AudioOptions& ao = {});
    ~WindowGame();

    eng::Runtime& runtime() { return *rt_; }
    eng::Engine& engine() { return rt_->engine(); }
    eng::render::Window& window() { return *window_; }
    // Recording was asked for and its file could not be made.
    bool recordingFailed() const { return recordingFailed_; }

    // One frame of `dt` seconds: the window's events, the engine's step, the picture shown (no
    // wait). False once the window was closed or the game quit.
    bool frame(float dt);
    // Frames on the real clock at the engine's target frame rate until the window closes or the
    // game quits.
    void run();

  private:
    // The ad networks lay their ads out on the window's screen.
    void fitScreen();

    std::unique_ptr<eng::Runtime> rt_;
    std::unique_ptr<eng::render::Window> window_;
    std::unique_ptr<WindowControls> controls_;
    std::unique_ptr<SaveNotice> saveNotice_;
    std::unique_ptr<eng::os::SystemOpener> opener_;
    std::unique_ptr<eng::os::Clipboard> clipboard_;
    std::unique_ptr<eng::audio::SdlOutput> sound_;
    std::unique_ptr<eng::audio::Recorder> recorder_;
    std::filesystem::path recordWav_;
    bool recordingFailed_ = false;
};

// The game in a window of that size: the start-up scene first, real clock, until the window
// closes.
int runWindowed(eng::RuntimeOptions opts, eng::render::WindowOptions wo = {}, const AudioOptions& ao = {});

// Runs the start-up flow (or a scenario) in a hidden window of `wo`'s size for `afterSeconds` of
// game time and saves what the screen shows as a PNG, shrunk to `width` x `height` when both are
// given (the game itself draws at the window's size either way).
int runScreenshot(eng::RuntimeOptions opts, const std::filesystem::path& png, double afterSeconds,
                  const std::string& scenarioFile, int width = 0, int height = 0,
                  eng::render::WindowOptions wo = {}, const AudioOptions& ao = {});

// Loads the mission of `mode`, level index `level`, and plays its opening through to the aim in
// frames of a tenth of a second, skipping the cutscene, pressing the mission dialog's OK and
// dismissing a first level's tutorial as a player would. False when the aim never came.
bool enterMission(WindowGame& g, int mode, int level);

// The mission whose frames take longest to make at the median: found with --stats --sweep (every
// level of every mode, 1.5 s each, release build, hidden 1280 x 720 window under Xvfb with Mesa's
// software renderer).
inline constexpr int kHeaviestMode = 2, kHeaviestLevel = 0;

// Frame times of a mission in a hidden window on the real clock: the play of mode `mode`, level
// `level` as the player counts them from 1 (the heaviest mission when `mode` is 0), for `seconds`
// of real time. With `sweep` every level of every mode is measured briefly instead and listed from
// the heaviest down.
struct StatsOptions {
    double seconds = 10;
    int mode = 0, level = 1;
    bool sweep = false;
};
int runStats(eng::RuntimeOptions opts, const StatsOptions& so, const AudioOptions& ao = {},
             eng::render::WindowOptions wo = {});

bool displayAvailable();

}  // namespace sniper
