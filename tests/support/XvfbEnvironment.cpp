#include "tests/support/XvfbEnvironment.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

void XvfbEnvironment::SetUp() {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0) << "cannot make a pipe for Xvfb";
    pid_ = fork();
    ASSERT_GE(pid_, 0) << "cannot fork for Xvfb";
    if (pid_ == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen_.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // -noreset: by default the server resets when its last client leaves, and a test that
    // connects during the reset is refused. Xvfb writes the display number it took, then a newline, once it
    // accepts clients.
    std::string display;
    pollfd p{fds[0], POLLIN, 0};
    for (;;) {
        int ready = poll(&p, 1, 20000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n <= 0 || c == '\n') break;
        display += c;
    }
    close(fds[0]);
    if (display.empty()) {
        int status = 0;
        kill(pid_, SIGTERM);
        waitpid(pid_, &status, 0);
        pid_ = -1;
        FAIL() << "Xvfb did not start (is the xvfb package installed?)";
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Without X the desktop layer would quietly fall back to an off-screen driver.
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

void XvfbEnvironment::TearDown() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}
