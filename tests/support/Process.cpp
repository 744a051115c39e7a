/*
 * Runs a child program with its standard streams on pipes and collects what it prints. The
 * constructor spawns it; readSome does all the reading, and waitForLine, pump and wait loop over
 * it against a steady-clock deadline. A descriptor is -1 once closed, and status_ is set once the
 * child has been reaped or could not be started, which keeps later calls away from a process id
 * that is no longer ours.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // Names are compared whole, up to the "=": an extra "PATH=/x" drops the inherited PATH but
        // not PATHEXT. The extras are appended afterwards, so no name appears with both values.
        for (const auto& x : extra) replaced = replaced || std::string_view(x).substr(0, x.find('=')) == name;
        if (!replaced) env.emplace_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

int remainingMs(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped because poll takes a negative timeout as no limit at all.
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    int in[2], out[2], err[2];
    // Close-on-exec keeps these descriptors out of the child, where a stray copy of a write end
    // would hold back end of file. The copies made by dup2 below do not inherit the flag.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes: " << std::strerror(errno);
        status_ = 127;
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // posix_spawn wants null-terminated arrays of non-const pointers, so these copies own the
    // characters and must outlive the call.
    std::vector<std::string> args = argv, envs = mergedEnvironment(env);
    std::vector<char*> cargs, cenv;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    for (auto& e : envs) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    // Does not search PATH, so argv[0] has to be a path. Errors come back as the return value, not
    // through errno.
    const int rc = posix_spawn(&pid_, cargs[0], &actions, nullptr, cargs.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends must be closed here: while this process held a write end, reading the
    // output would never reach its end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    outFd_ = out[0];
    errFd_ = err[0];
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(rc);
        pid_ = -1;
        status_ = 127;
    }
}

Child::~Child() {
    // A child not yet waited for is killed and reaped, so it does not stay behind as a zombie.
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        wait(std::chrono::seconds(10));
    }
    for (int fd : {in_, outFd_, errFd_})
        if (fd >= 0) close(fd);
}

// Returns whether a stream is still open, not whether anything was read: a timeout also gives
// true. poll ignores the entry of a stream already closed, as its descriptor is negative.
bool Child::readSome(int timeoutMs) {
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    if (outFd_ < 0 && errFd_ < 0) return false;
    if (poll(fds, 2, timeoutMs) <= 0) return outFd_ >= 0 || errFd_ >= 0;
    char buf[65536];
    for (int n = 0; n < 2; ++n) {
        // A hang-up counts as readable, since a child that exits without further output may raise
        // only that; the read then returns 0 and the stream is closed.
        if (!(fds[n].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        int& fd = n == 0 ? outFd_ : errFd_;
        ssize_t got = read(fd, buf, sizeof buf);
        if (got > 0) {
            (n == 0 ? out_ : err_).append(buf, static_cast<size_t>(got));
        } else {
            close(fd);
            fd = -1;
        }
    }
    return outFd_ >= 0 || errFd_ >= 0;
}

// Each call searches from the beginning of the kept output, so a line that arrived earlier matches
// at once, and asking twice for the same text returns the same line.
std::optional<std::string> Child::waitForLine(std::string_view text, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    size_t searched = 0;  // complete lines before this offset have been looked at
    for (;;) {
        for (size_t end; (end = out_.find('\n', searched)) != std::string::npos; searched = end + 1) {
            std::string line = out_.substr(searched, end - searched);
            if (line.find(text) != std::string::npos) return line;
        }
        // Checked after the search, so lines already received are considered even with a zero
        // timeout.
        if (Clock::now() >= deadline || outFd_ < 0) return std::nullopt;
        readSome(remainingMs(deadline));
    }
}

void Child::pump(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline && readSome(remainingMs(deadline))) {
    }
}

void Child::closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

void Child::kill(int signal) {
    // After reaping, the system may give the id to another process, so no signal is sent once a
    // status is known.
    if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

int Child::wait(std::chrono::milliseconds timeout) {
    if (status_) return *status_;
    const auto deadline = Clock::now() + timeout;
    bool killed = false;
    // The output is read to its end first, so that a child blocked on a full pipe can finish.
    while (readSome(killed ? 100 : std::max(1, remainingMs(deadline)))) {
        if (!killed && Clock::now() >= deadline) {
            ADD_FAILURE() << "the child did not end in time; killed";
            ::kill(pid_, SIGKILL);
            killed = true;
        }
    }
    int st = 0;
    waitpid(pid_, &st, 0);
    // An exit code of 3 gives 3; death by SIGKILL, signal 9, gives 137.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return *status_;
}

std::vector<std::string> Child::outLines() const {
    std::vector<std::string> lines;
    size_t begin = 0;
    // Text after the last newline is left out: "a\nb" gives only "a".
    for (size_t end; (end = out_.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(out_.substr(begin, end - begin));
    return lines;
}

Finished runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    Child c(argv, env);
    // Gives the child end of file at once; one that reads its input would otherwise block until
    // the timeout.
    c.closeInput();
    Finished f;
    f.status = c.wait();
    f.out = c.out();
    f.err = c.err();
    return f;
}

}  // namespace testsupport
