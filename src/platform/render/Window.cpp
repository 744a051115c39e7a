/*
 * Owns an SDL window, its OpenGL context and the renderer, and runs an engine in them. attach()
 * hooks the renderer and the input feeder to one engine at a time; run() does this first, then
 * loops over events, an engine step and present(). present() swaps the buffers and lets either
 * vsync or FramePacer hold the frame rate, and the pacer's measured time becomes the next step's
 * dt. The SDL start-up is shared between windows through a counter.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/core/Drawing.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

namespace eng::render {

float FramePacer::wait(int fps) {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        // The first call only starts the clock; there is no earlier frame to measure.
        last_ = deadline_ = now;
        return 0.f;
    }
    if (fps > 0) {
        auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        // Counted on from the last deadline, not from now, so small oversleeps do not add up to a
        // lower rate.
        deadline_ = nextDeadline(deadline_, now, interval);
        if (deadline_ > now) std::this_thread::sleep_until(deadline_);
        now = Clock::now();
    }
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return dt;
}

FramePacer::Clock::time_point FramePacer::nextDeadline(Clock::time_point deadline, Clock::time_point now,
                                                       Clock::duration interval) {
    const Clock::time_point next = deadline + interval;
    // When the new deadline is more than one interval past, the schedule starts again from now, so
    // a stall is not followed by a burst of frames. At 10 ms intervals with the deadline at 100, a
    // call at 115 gets 110 and goes on without sleeping; a call at 125 gets 125.
    return next < now - interval ? now : next;
}

float FramePacer::sinceLast() const {
    return started_ ? std::chrono::duration<float>(Clock::now() - last_).count() : 0.f;
}

namespace {
// Windows alive or being built; whoever brings it back to 0 shuts SDL down.
int g_sdlUsers = 0;

// SDL reads these when a window and its context are created, so they must be set before.
void setGlAttributes(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}
}  // namespace

bool Window::displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

Window::Window(WindowOptions opts) {
    // Landscape whatever size is asked for.
    if (opts.width < opts.height) std::swap(opts.width, opts.height);
    if (!opts.appId.empty()) {
        // Read when the video subsystem starts: the window class on X11, the app id on Wayland.
        SDL_SetHint(SDL_HINT_APP_NAME, opts.appId.c_str());
    }
    // A constructor that throws gets no destructor call, so each failure below gives back the
    // count and whatever was started so far.
    if (g_sdlUsers++ == 0 && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        --g_sdlUsers;
        throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    }
    bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video && opts.hidden) {
        // No display server: screenshots can still be drawn with SDL's off-screen driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!video) {
        // Copied before the clean-up, whose SDL calls can replace the message.
        std::string err = SDL_GetError();
        if (--g_sdlUsers == 0) SDL_Quit();
        throw std::runtime_error("no display for a window: " + err);
    }
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    setGlAttributes(opts.gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opts.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (opts.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts.width,
                               opts.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!window_ || !context_) {
        std::string err = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (--g_sdlUsers == 0) SDL_Quit();
        throw std::runtime_error(
            std::string(opts.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + err);
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // The swap interval and the renderer's GL calls act on the current context, so this comes
    // before both.
    SDL_GL_MakeCurrent(window_, context_);
    vsyncWanted_ = opts.vsync;
    choosePacing(0);
    fullscreen_ = opts.fullscreen;
    try {
        renderer_ = std::make_unique<GlRenderer>(opts.quality);
    } catch (...) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (--g_sdlUsers == 0) SDL_Quit();
        throw;
    }
    updateSize();
}

Window::~Window() {
    // The engine's render hook captures this window and must go first.
    detach();
    SDL_GL_MakeCurrent(window_, context_);
    // Released while its context still exists and is current, so that it can free its GL objects.
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (--g_sdlUsers == 0) SDL_Quit();
}

void Window::updateSize() {
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    if (drawW_ <= 0 || drawH_ <= 0) SDL_GetWindowSize(window_, &drawW_, &drawH_);
    Screen::setSize(drawW_, drawH_);
    Screen::setFullScreenFlag(fullscreen_);
    if (engine_) input::InputState::of(*engine_).setScreenSize({float(drawW_), float(drawH_)});
}

// Vsync holds the frame rate by itself when the display refreshes at the target rate; at any other
// rate it would add its wait to the pacer's, so it is switched off and the pacer sleeps alone.
void Window::choosePacing(int fps) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    refreshRate_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    // One hertz of slack lets a display reporting 59 match a target of 60; at 144 it does not
    // match and the pacer sleeps.
    const bool matches = fps <= 0 || (refreshRate_ > 0 && std::abs(refreshRate_ - fps) <= 1);
    bool vsync = false;
    // -1 asks for adaptive vsync, which some drivers refuse; 1 is the plain kind.
    if (vsyncWanted_ && matches) vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    // Read back because a driver may not do as asked; if vsync is off, the pacer must sleep.
    vsyncActive_ = SDL_GL_GetSwapInterval() != 0;
    sleepPaces_ = !vsyncActive_;
    pacedFps_ = fps;
}

void Window::setBackground(bool on) {
    // Losing focus and being minimised can both arrive for one change, and the pause must be
    // passed on once.
    if (on == inBackground_) return;
    inBackground_ = on;
    if (background_)
        background_(on);
    else if (engine_)
        engine_->applicationPause(on);
}

void Window::setFullscreen(bool on) {
    // The flag follows only when SDL succeeds, so the next toggle starts from the true state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    updateSize();
}

int Window::addEventListener(EventListener l) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(l));
    return id;
}

void Window::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Window::dispatch(const SDL_Event& ev) {
    auto ls = listeners_;  // a listener may remove itself
    // Listeners run before the window's own handling; one removed by another during this event
    // still gets it, from the copy.
    for (auto& [id, fn] : ls) fn(ev);
    switch (ev.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_KEYDOWN: {
            // Without this, holding F11 would keep switching back and forth.
            if (ev.key.repeat) break;
            const SDL_Keycode k = ev.key.keysym.sym;
            const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT);
            if (k == SDLK_F11 || altEnter) setFullscreen(!fullscreen_);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateSize();
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another monitor, maybe another refresh rate
                    choosePacing(pacedFps_);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setBackground(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setBackground(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            setBackground(false);
            break;
        default:
            break;
    }
}

bool Window::pollEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) dispatch(ev);
    return !closeRequested_;
}

void Window::attach(Engine& e) {
    detach();
    engine_ = &e;
    setNothingDraws(e, false);
    // The hook keeps a pointer to this window and detach() reaches through the one to the engine,
    // so the engine must live until it is detached.
    renderHook_ = e.renderHooks().add([this] { renderer_->renderFrame(drawW_, drawH_); });
    auto& in = input::InputState::of(e);
    in.setScreenSize({float(drawW_), float(drawH_)});
    // The mouse stands in for a finger, also beside a touch screen (whose own mouse emulation the
    // feeder drops, so a finger is never counted twice).
    in.setMouseAsTouch(true);
    inputListener_ = addEventListener([this, &in](const SDL_Event& ev) {
        int ww = 0, wh = 0;
        // Asked for on each event, as mouse events use window units, which can differ from
        // drawable pixels.
        SDL_GetWindowSize(window_, &ww, &wh);
        feeder_.feed(ev, in, {float(drawW_), float(drawH_)}, {float(ww), float(wh)});
    });
}

void Window::detach() {
    if (!engine_) return;
    engine_->renderHooks().remove(renderHook_);
    removeEventListener(inputListener_);
    engine_ = nullptr;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

float Window::present(int targetFps) {
    if (targetFps != pacedFps_) choosePacing(targetFps);
    SDL_GL_SwapWindow(window_);
    // Under vsync the swap has already waited, so the pacer gets 0 and only measures.
    return pacer_.wait(sleepPaces_ ? targetFps : 0);
}

void Window::run(Engine& e, const std::function<void()>& beforeFrame) {
    attach(e);
    // Starts the clock here, so time spent before the loop stays out of the first measured dt.
    pacer_.wait(0);
    float dt = 1.f / 60.f;
    while (pollEvents() && !e.quitRequested()) {
        if (beforeFrame) beforeFrame();
        // After a stall of 2 seconds the game advances by only 0.25.
        e.step(std::clamp(dt, 0.f, 0.25f));
        dt = present(e.time().targetFrameRate);
    }
}

Image Window::renderToImage() {
    SDL_GL_MakeCurrent(window_, context_);
    auto rt = std::make_shared<RenderTexture>(drawW_, drawH_, true);
    // Drawn into a texture of its own, so the result does not depend on the window being visible.
    renderer_->renderFrame(drawW_, drawH_, rt);
    Image img = renderer_->readPixels(rt);
    // The screen is opaque whatever alpha the cameras cleared to.
    for (size_t i = 3; i < img.byteSize(); i += 4) img.data()[i] = 255;
    return img;
}

bool Window::renderToPng(const std::filesystem::path& path) {
    Image img = renderToImage();
    if (img.empty()) return false;
    return img.writePng(path);
}

}  // namespace eng::render
