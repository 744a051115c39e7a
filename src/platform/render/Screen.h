#pragma once
// The size of the game's screen in pixels, shared with the UI layout (the window's drawable size;
// headless runs keep the UI's fixed size), so that cameras and canvases scale alike.
#include "platform/ui/RectPlacement.h"

namespace eng::render {

class Screen {
  public:
    static int width() { return static_cast<int>(ui::screenSize().x); }
    static int height() { return static_cast<int>(ui::screenSize().y); }
    static bool fullScreen() { return fullScreen_; }
    static void setSize(int w, int h) { ui::setScreenSize({float(w > 0 ? w : 1), float(h > 0 ? h : 1)}); }
    static void setFullScreenFlag(bool on) { fullScreen_ = on; }

  private:
    static inline bool fullScreen_ = false;
};

}  // namespace eng::render
