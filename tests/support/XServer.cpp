#include "support/XServer.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/render/Window.h"

// The GL driver, X and D-Bus libraries keep some allocations until the process ends. The
// sanitizer's leak check is told to leave those alone; the drivers are kept loaded so that their
// allocations can be told apart from the program's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libLLVM\nleak:libX11.so\n"
           "leak:libxcb.so\n";
}

namespace testsupport {

XServer& XServer::get() {
    static XServer server;
    return server;
}

XServer::XServer() {
    for (const char* lib :
         {"libGLX_mesa.so.0", "libLLVM-15.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    if (eng::render::Window::displayAvailable()) {
        available_ = true;
        return;
    }
    start();
}

XServer::~XServer() {
    stop();
}

void XServer::start() {
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = "no pipe";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test process that dies takes its server with it
        const std::string fd = std::to_string(fds[1]);
        if (!std::freopen("/dev/null", "w", stderr)) _exit(127);
        // -displayfd: the server takes the first free display number and writes it to the pipe.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x720x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        why_ = "cannot fork";
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char buf[16];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, size_t(n));
        if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
        why_ = "no display, and Xvfb could not be started";
        stop();
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    available_ = true;
}

void XServer::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

}  // namespace testsupport
