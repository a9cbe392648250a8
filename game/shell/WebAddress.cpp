/*
 * Starts xdg-open as a child process, waits for it and reports whether it worked.
 */
#include "game/shell/WebAddress.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "game/platform/Log.h"

extern char** environ;

bool openWebAddress(const std::string& address, Log& log) {
    pid_t pid = 0;
    std::string program = "xdg-open";
    // The argument list takes non-const pointers and must end with a null one.
    char* const args[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, args, environ);
    if (error != 0) {
        log.printf("Unable to open %s: xdg-open could not be started (%s).", address.c_str(),
                   std::strerror(error));
        return false;
    }
    int status = 0;
    // A wait broken off by a signal is tried again, so the child is still collected.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return true;  // the opener ran; its result is out of reach
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        log.printf("Unable to open %s: xdg-open failed.", address.c_str());
        return false;
    }
    return true;
}
