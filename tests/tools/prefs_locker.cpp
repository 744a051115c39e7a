// Helper of the save tests: holds the write lock of the save named on the command line, as another
// program in the middle of writing it would, and reports "locked" on standard output. It lets go
// ("released") when its standard input closes, or after SECONDS when they are given.

#include <poll.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: prefs_locker FILE [SECONDS]\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prefs_locker: cannot open %s: %s\n", argv[1], sqlite3_errmsg(db));
        return 3;
    }
    sqlite3_busy_timeout(db, 5000);
    char* err = nullptr;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "prefs_locker: cannot lock %s: %s\n", argv[1], err ? err : "");
        return 4;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    // Until stdin closes (or the time is up): any input is read and ignored.
    const int timeoutMs = argc == 3 ? static_cast<int>(std::atof(argv[2]) * 1000) : -1;
    for (;;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int n = poll(&p, 1, timeoutMs);
        if (n == 0) break;
        if (n < 0) continue;
        char buf[256];
        if (read(STDIN_FILENO, buf, sizeof buf) <= 0) break;
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::printf("released\n");
    std::fflush(stdout);
    return 0;
}
