#pragma once
// The game window: an SDL2 window (landscape, resizable, F11 toggles full screen) with an OpenGL
// context and the renderer, drawing the engine's render step. Raw SDL events go to listeners
// (the input module feeds on them). Frames are paced to the engine's target frame rate with the
// real clock: vsync alone when the display refreshes at the target rate, otherwise vsync off and a
// sleep to each frame's deadline, so the two never wait in turn.
//
// A hidden window serves screenshots: `renderToPng` draws a frame off-screen and writes it. With
// no display at all a hidden window falls back to SDL's off-screen video driver when it can.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlInput.h"
#include "platform/render/Texture.h"

union SDL_Event;
struct SDL_Window;

namespace eng::render {

struct WindowOptions {
    std::string title = "Sniper";
    std::string appId;  // the desktop's name for the application (its window class); empty: SDL's
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool fullscreen = false;
    bool vsync = true;
    bool gles = false;  // an OpenGL ES 3.0 context, as on phones, instead of desktop OpenGL 3.3 core
    RenderQuality quality = RenderQuality::high();
};

// Sleeps to hold a frame rate; the first call only starts the clock.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    // Waits until the next frame is due at `fps` (no wait when fps <= 0) and returns the real
    // time since the previous call, in seconds.
    float wait(int fps);
    float sinceLast() const;
    // The deadline of the frame after one due at `deadline`, the clock showing `now`: an interval
    // on, or `now` when that is already more than an interval past (a stall is not made up for
    // by a burst of short frames).
    static Clock::time_point nextDeadline(Clock::time_point deadline, Clock::time_point now,
                                          Clock::duration interval);

  private:
    Clock::time_point last_{};
    Clock::time_point deadline_{};
    bool started_ = false;
};

class Window {
  public:
    // Throws std::runtime_error when no window or GL context (3.3 core, or ES 3.0) can be had.
    explicit Window(WindowOptions opts = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a display server is named in the environment.
    static bool displayAvailable();

    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    // Whether the swap waits for the display's refresh now, and that refresh (0: unknown).
    bool vsyncActive() const { return vsyncActive_; }
    int refreshRate() const { return refreshRate_; }

    // Going to the background and back: losing focus or being minimised, and the system's own
    // notices. The handler hears each change once (default: the attached engine's application
    // pause).
    using BackgroundHandler = std::function<void(bool background)>;
    void setBackgroundHandler(BackgroundHandler h) { background_ = std::move(h); }
    bool inBackground() const { return inBackground_; }
    const std::string& videoDriver() const { return driver_; }
    GlRenderer& renderer() { return *renderer_; }

    using EventListener = std::function<void(const SDL_Event&)>;
    int addEventListener(EventListener l);
    void removeEventListener(int id);
    // Handles pending events; false once the window has been asked to close.
    bool pollEvents();
    bool closeRequested() const { return closeRequested_; }

    // Draws in the engine's render step and feeds the engine's input from the window's events.
    void attach(Engine& e);
    void detach();
    // Shows the frame and waits until the next one is due at `targetFps` (0: no wait beyond
    // vsync); returns the real time since the previous present, in seconds.
    float present(int targetFps);
    // Shows the frame at once (fixed-step runs that keep their own time).
    void swap();

    // Runs frames with the real clock until the window closes or the engine quits. `beforeFrame`
    // runs before each engine step.
    void run(Engine& e, const std::function<void()>& beforeFrame = {});

    // Draws the current engine's scene off-screen at the window's size and reads it back opaque.
    Image renderToImage();
    bool renderToPng(const std::filesystem::path& path);

  private:
    void updateSize();
    void dispatch(const SDL_Event& ev);
    void setBackground(bool on);
    void choosePacing(int fps);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListener_ = 1;
    int drawW_ = 0, drawH_ = 0;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    bool inBackground_ = false;
    BackgroundHandler background_;
    bool vsyncWanted_ = true, vsyncActive_ = false;
    int refreshRate_ = 0;
    int pacedFps_ = -1;       // the target the swap interval was chosen for
    bool sleepPaces_ = true;  // false: vsync alone holds the rate
    std::string driver_;
    Engine* engine_ = nullptr;
    int renderHook_ = 0, inputListener_ = 0;
    SdlInputFeeder feeder_;
    FramePacer pacer_;
};

}  // namespace eng::render
