/*
 * Gives tests folders, files, a file size cap and a program copy to work with; the current folder,
 * the environment and the cap belong to the whole process, so threads that run at the same time
 * would see each other's changes.
 */
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sets the folders' variables before any test runs, unless the environment sets them already.
const bool pathsSet = [] {
    ::setenv("VT_SOURCE_DIR", VT_DEFAULT_SOURCE_DIR, 0);
    ::setenv("VT_RUN_DIR", VT_DEFAULT_RUN_DIR, 0);
    return true;
}();

}  // namespace

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("vt-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path p(path);
    std::error_code ec;
    // An error here is dropped: without the folder the open below fails and returns false.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool underFileSizeLimit(std::size_t bytes, const std::function<bool()>& write) {
    // By default SIGXFSZ ends the process; ignored, a write past the limit fails with EFBIG
    // instead and the callback can report it. It stays ignored afterwards.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Lowering the soft limit alone leaves the hard one as it was, so the old value can be put
    // back without privileges.
    small.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = write();
    setrlimit(RLIMIT_FSIZE, &old);
    return written;
}

bool copyGameInto(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const char* run = std::getenv("VT_RUN_DIR");
    if (run == nullptr) return false;
    // These calls throw on failure, for instance when dir already holds the program; false means
    // just that the variable is not set.
    fs::copy_file(fs::path(run) / "vantors2", dir / "vantors2");
    fs::copy(fs::path(run) / "Data", dir / "Data", fs::copy_options::recursive);
    fs::remove(dir / "Data" / "Prefs.dat");
    return true;
}

int runCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
}
