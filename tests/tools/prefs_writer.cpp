// Child process of the preference store's durability test: opens the save named on the command line and
// then, frame after frame until it is killed, writes every key of the frame with the frame's number,
// commits, and only then reports the number on standard output.

#include <cstdio>
#include <string>

#include "platform/prefs/PrefStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_writer FILE\n");
        return 2;
    }
    auto store = eng::PrefStore::open(argv[1]);
    if (!store->openMessage().empty() || !store->durable()) {
        std::fprintf(stderr, "prefs_writer: %s\n", store->openMessage().c_str());
        return 3;
    }
    for (int32_t frame = store->getInt("frame") + 1;; ++frame) {
        store->setInt("frame", frame);
        store->setInt("TotalCash", frame);
        store->setInt("Mode1CurrentLevel", frame);
        store->setFloat("Volume", static_cast<float>(frame));
        store->setString("UnlockCurrentLevelString", std::to_string(frame));
        store->commit();
        if (!store->lastError().empty()) {
            std::fprintf(stderr, "prefs_writer: commit failed: %s\n", store->lastError().c_str());
            return 4;
        }
        std::printf("%d\n", frame);
        std::fflush(stdout);
    }
}
