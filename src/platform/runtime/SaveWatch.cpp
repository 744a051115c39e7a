#include "platform/runtime/SaveWatch.h"

#include "platform/core/Log.h"

namespace eng {

namespace {

// At most this many keys are named in a line; the rest are counted.
constexpr size_t kKeysNamed = 8;

std::string keyList(const std::vector<std::string>& keys) {
    std::string s;
    for (size_t i = 0; i < keys.size() && i < kKeysNamed; ++i) s += (i ? ", " : "") + keys[i];
    if (keys.size() > kKeysNamed) s += " and " + std::to_string(keys.size() - kKeysNamed) + " more";
    return s;
}

}  // namespace

std::string SaveWatch::shownPath() const {
    return "'" + store_.path().string() + "'";
}

void SaveWatch::tell() {
    toldHeld_ = store_.heldByOther();
    if (toldHeld_) {
        Log::warning("The save " + shownPath() +
                     " is held by another program; progress is kept in memory and will be saved as soon as "
                     "it is free.");
        notice_ = "The save is held by another program: progress is kept until it is free";
    } else {
        Log::warning("The save " + shownPath() + " cannot be written (" + store_.lastError() +
                     "); progress is kept in memory and will be saved as soon as it can be.");
        notice_ = "The save cannot be written: progress is kept in memory";
    }
    told_ = true;
}

void SaveWatch::afterCommit() {
    // A save that could not be opened said so at the start; it has nothing to retry.
    if (!store_.durable()) return;
    if (store_.lastError().empty()) {
        if (told_) {
            Log::warning("The save " + shownPath() +
                         " is written again: the progress kept in memory meanwhile is saved.");
            told_ = false;
            notice_.clear();
        }
        return;
    }
    // Told again only when the reason changes between held and another failure.
    if (!told_ || toldHeld_ != store_.heldByOther()) tell();
}

bool SaveWatch::close(std::chrono::milliseconds wait) {
    // The game waits for another program's lock once; a later close (destruction after quitting)
    // only tries again.
    const bool ok = store_.flush(waited_ ? std::chrono::milliseconds(0) : wait);
    waited_ = true;
    if (ok) {
        afterCommit();
        return true;
    }
    std::vector<std::string> lost = store_.pendingKeys();
    if (lost == reportedLost_) return false;
    reportedLost_ = lost;
    const bool one = lost.size() == 1;
    const std::string count = std::to_string(lost.size()) + (one ? " change" : " changes");
    if (!store_.durable()) {
        Log::error("The save " + shownPath() + " could not be opened when the game started, so " + count +
                   " of this session " + (one ? "was" : "were") + " not saved: " + keyList(lost) + ".");
    } else {
        const std::string why = store_.heldByOther() ? "it is held by another program" : store_.lastError();
        Log::error("The save " + shownPath() + " could not be written before the game ended (" + why + "): " +
                   count + " of this session " + (one ? "is" : "are") + " lost: " + keyList(lost) + ".");
    }
    return false;
}

}  // namespace eng
