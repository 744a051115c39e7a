#pragma once
// A child program for the tests that drive real executables: started with its arguments (and extra
// environment), its standard output read line by line as it comes, its standard error kept, its
// standard input open until closed. A child still running when the object goes is killed.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class Child {
  public:
    // `env` holds "NAME=VALUE" entries added to (or replacing those of) this process's environment.
    // A program that cannot be started fails the test and reads as ended with status 127.
    explicit Child(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads output until a complete line of standard output contains `text`, or `timeout` passes,
    // or the output ends; the line, or nullopt.
    std::optional<std::string> waitForLine(std::string_view text, std::chrono::milliseconds timeout);
    // Reads output for at most `timeout`, returning early when the output ends.
    void pump(std::chrono::milliseconds timeout);
    void closeInput();
    void kill(int signal);
    // Waits for the end (killing the child once `timeout` has passed) and returns its exit status, or
    // 128 + the signal that ended it.
    int wait(std::chrono::milliseconds timeout = std::chrono::seconds(120));

    pid_t pid() const { return pid_; }
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }
    // The complete lines of standard output so far.
    std::vector<std::string> outLines() const;

  private:
    bool readSome(int timeoutMs);

    pid_t pid_ = -1;
    int in_ = -1, outFd_ = -1, errFd_ = -1;
    std::string out_, err_;
    std::optional<int> status_;
};

struct Finished {
    int status = 0;
    std::string out, err;
};
// Runs a program to its end with nothing on its standard input.
Finished runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

}  // namespace testsupport
