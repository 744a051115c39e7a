#pragma once
// What the player's pointer, keys and wheel do in the window.
//
// A finger, or the mouse standing in for one, that comes down on a button clicks it when it lifts
// over the same button (sliding off cancels the click); on a slider it sets the value for as long
// as it drags. Anywhere else the touch belongs to the touch areas, so a drag over the aim area
// turns the view. Keys and the wheel press the on-screen controls they stand for, by the same path
// a tap takes, so a key does nothing while its control is hidden or switched off.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"

namespace eng {
class Engine;
}

namespace sniper {

class WindowControls {
  public:
    // Keys (as the input names them, lower case) and the controls they press: the first one that
    // can be pressed at that moment.
    struct Binding {
        std::vector<std::string> keys;
        std::vector<std::string> controls;
    };
    static const std::vector<Binding>& bindings();

    explicit WindowControls(eng::Engine& e);
    ~WindowControls();
    WindowControls(const WindowControls&) = delete;
    WindowControls& operator=(const WindowControls&) = delete;

    // Pauses a running mission at the next frame, as its pause button does (the window lost focus).
    void pauseMission() { pauseRequested_ = true; }

  private:
    void frame();
    void routeTouches();
    void pressKeys();

    struct Press {
        eng::Handle target;
        bool slider = false;
    };
    eng::Engine& engine_;
    int hook_ = 0;
    std::unordered_map<int, Press> presses_;  // by finger id
    float wheel_ = 0;                         // notches not yet turned into zoom steps
    bool pauseRequested_ = false;
};

}  // namespace sniper
