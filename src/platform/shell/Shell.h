#pragma once
// Services of the operating system: opening an address in its handler (browser, store), quitting,
// and the application's identifier.
//
// openURL accepts only http, https, market and store addresses; anything else is refused with a
// log line. The system opener runs the opener program directly with the address as its one
// argument (never through a shell), so no character of the address is interpreted. Headless runs
// and tests keep the default recording opener, which launches nothing.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng::os {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Hands an address that passed the checks to the system; false when that failed.
    virtual bool open(const std::string& address) = 0;
};

// Remembers the addresses instead of opening them.
class RecordingOpener : public UrlOpener {
  public:
    std::vector<std::string> opened;
    bool open(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
};

// Starts `program address` as a child process: xdg-open on Linux. The child's input and output
// are /dev/null (the standard output may carry a trace), its errors go to ours, and it inherits
// no other open files. Finished children are collected on each open and on reap().
class SystemOpener : public UrlOpener {
  public:
    explicit SystemOpener(std::string program = "xdg-open");
    ~SystemOpener() override;
    bool open(const std::string& address) override;
    // Collects finished children; with `wait`, waits for all of them first.
    void reap(bool wait = false);
    size_t running() const { return children_.size(); }

  private:
    std::string program_;
    std::vector<pid_t> children_;
};

// Why the address may not be opened, or empty when it may.
std::string refusal(std::string_view address);
// Opens the address through the current opener, after the checks above.
bool openURL(std::string_view address);
UrlOpener& urlOpener();
RecordingOpener& recordingOpener();    // the default
void setUrlOpener(UrlOpener* opener);  // null: back to the recording opener

// Asks the running engine to quit (the window closes, the save is committed).
void quit();

// The application identifier (package name) from the configuration; empty until it is set.
const std::string& applicationIdentifier();
void setApplicationIdentifier(std::string id);

}  // namespace eng::os
