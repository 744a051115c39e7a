#pragma once
// The X server of this test process: the one in DISPLAY, or an Xvfb started here on a display
// number of its own (so parallel test processes never share one) and stopped at exit. It also
// keeps the GL driver loaded for the life of the process: unloading it between windows costs
// seconds, and leaks.
#include <sys/types.h>

#include <string>

namespace testsupport {

class XServer {
  public:
    static XServer& get();
    bool available() const { return available_; }
    // Why there is no server, when there is none.
    const std::string& why() const { return why_; }

  private:
    XServer();
    ~XServer();
    void start();
    void stop();
    pid_t pid_ = -1;
    bool available_ = false;
    std::string why_;
};

}  // namespace testsupport
