#pragma once
// The size of the game's screen in pixels: the window's drawable size, or a fixed size in
// headless runs so that cameras and UI scale the same way everywhere.
namespace eng::render {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    static void setSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void setFullScreenFlag(bool on) { fullScreen_ = on; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool fullScreen_ = false;
};

}  // namespace eng::render
