/*
 * Checks an address, then passes it to the installed opener, and keeps the application identifier.
 * openURL runs refusal first, so an opener reached through it sees only addresses with an allowed
 * scheme; calling an opener's open directly skips those checks. SystemOpener spawns a detached
 * child per address and keeps its pid until reap collects it.
 */
#include "platform/shell/Shell.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

extern char** environ;

namespace eng::os {
namespace {

UrlOpener* g_opener = nullptr;
std::string g_appId;

constexpr std::array<std::string_view, 4> kSchemes = {"http", "https", "market", "store"};

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char above
               // 0x7f can be, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The address as a log line can show it: control characters become '?'.
std::string printable(std::string_view s) {
    // Cut at 200 bytes so that a huge address cannot flood the log.
    std::string out(s.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

std::string refusal(std::string_view address) {
    if (address.empty()) return "empty address";
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "control character in the address";
    const size_t colon = address.find(':');
    // Rejecting a colon at position 0 also guarantees that scheme[0] below exists.
    if (colon == std::string_view::npos || colon == 0) return "no scheme";
    const std::string_view scheme = address.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0])) ||
        !std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
        return "no scheme";
    if (std::none_of(kSchemes.begin(), kSchemes.end(),
                     [&](std::string_view s) { return iequals(s, scheme); }))
        return fmt::format("scheme \"{}\" is not allowed", printable(scheme));
    if (colon + 1 == address.size()) return "nothing after the scheme";
    return {};
}

bool openURL(std::string_view address) {
    if (std::string why = refusal(address); !why.empty()) {
        Log::warning(fmt::format("openURL refused \"{}\": {}", printable(address), why));
        return false;
    }
    return urlOpener().open(std::string(address));
}

RecordingOpener& recordingOpener() {
    static RecordingOpener r;
    return r;
}
UrlOpener& urlOpener() {
    return g_opener ? *g_opener : recordingOpener();
}
void setUrlOpener(UrlOpener* opener) {
    g_opener = opener;
}

SystemOpener::SystemOpener(std::string program) : program_(std::move(program)) {}

SystemOpener::~SystemOpener() {
    // Does not wait: a handler that is still running outlives this object.
    reap(false);
}

bool SystemOpener::open(const std::string& address) {
    // Collecting here, without blocking, keeps finished children from piling up as zombies between
    // opens.
    reap(false);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Descriptor 2 stays open for the child's errors; everything from 3 upwards is closed.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // Its own process group, with default signals and none blocked: a key press that stops the
    // game in a terminal does not reach the browser it started.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // A signal the parent ignores would stay ignored across exec, so these two are put back to
    // their defaults.
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    // The three attributes set above take effect only when their flags are given here.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The address is one argument; nothing interprets it on the way.
    std::string prog = program_;
    // argv takes pointers to writable chars, so both strings are copied into locals that live
    // through the spawn.
    std::string arg = address;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number itself instead of setting errno.
    // Success means only that the child started, not that it opened the address.
    const int rc = posix_spawnp(&pid, prog.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        Log::warning(fmt::format("openURL: could not start \"{}\": {}", program_, std::strerror(rc)));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SystemOpener::reap(bool wait) {
    std::erase_if(children_, [wait](pid_t pid) {
        int status = 0;
        pid_t r;
        do {
            r = waitpid(pid, &status, wait ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        // 0 comes back only under WNOHANG, for a child still running, and keeps the pid. An error
        // such as ECHILD drops it, since there is nothing left to collect.
        return r != 0;  // finished, or no longer ours
    });
}

void quit() {
    if (Engine* e = Engine::currentOrNull()) e->quit();
}

const std::string& applicationIdentifier() {
    return g_appId;
}
void setApplicationIdentifier(std::string id) {
    g_appId = std::move(id);
}

}  // namespace eng::os
