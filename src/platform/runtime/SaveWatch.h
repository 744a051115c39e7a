#pragma once
// Keeps the player told about the save. When the frame's commit cannot land (another program holds
// the file, the disk is full) the progress stays in memory: one warning says so, and one more when it
// has been written after all. When the game ends, one error line names what could not be written.
#include <chrono>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"

namespace eng {

class SaveWatch {
  public:
    explicit SaveWatch(PrefStore& store) : store_(store) {}

    // After each commit of the frame (and on going to the background).
    void afterCommit();
    // The last try before the game ends: waits up to `wait` for another program's lock (the first
    // time only), then reports what could not be written (once for the same keys). True when
    // everything is on disk.
    bool close(std::chrono::milliseconds wait);
    // A short line for the screen while progress waits in memory; empty when the save is up to date.
    const std::string& notice() const { return notice_; }

  private:
    std::string shownPath() const;
    void tell();

    PrefStore& store_;
    std::string notice_;
    bool told_ = false;
    bool toldHeld_ = false;
    bool waited_ = false;
    std::vector<std::string> reportedLost_;
};

}  // namespace eng
