#include "common/FileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

std::string systemReason(const char* what, int code) {
    return std::string(what) + ": " + std::strerror(code);
}

// While it lives, a file growing past the size limit makes write() fail with EFBIG instead of
// the signal ending the program with the temporary left behind.
class IgnoredFileSizeSignal final {
public:
    IgnoredFileSizeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        saved_ = ::sigaction(SIGXFSZ, &ignore, &old_) == 0;
    }
    ~IgnoredFileSizeSignal() {
        if (saved_) ::sigaction(SIGXFSZ, &old_, nullptr);
    }
    IgnoredFileSizeSignal(const IgnoredFileSizeSignal&) = delete;
    IgnoredFileSizeSignal& operator=(const IgnoredFileSizeSignal&) = delete;

private:
    struct sigaction old_ {};
    bool saved_ = false;
};

// The folder part of a path with its final slash, empty for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The start of the temporaries that saves of the file named name make: the prefix, a hash of
// the name (the name itself could make the temporary's too long for the folder) and a dash.
std::string temporaryStem(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    char stem[32];
    std::snprintf(stem, sizeof stem, ".vtsave-%016llx-", static_cast<unsigned long long>(hash));
    return stem;
}

// Removes the temporaries of earlier saves of the same file whose writer no longer runs (a
// save killed part-way leaves its temporary): the name says which file and which process, and
// only plain files of this user are touched. A save still running in another process keeps its
// own.
void removeStaleTemporaries(const std::string& folder, const std::string& stem) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, stem.c_str(), stem.size()) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name + stem.size(), &end, 10);
        if (end == name + stem.size() || *end != '-' || pid <= 0) continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        const std::string path = folder + name;
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

}  // namespace

std::string saveTemporaryPrefix(const std::string& path) {
    std::string target = path;
    if (char* real = ::realpath(target.c_str(), nullptr)) {
        target = real;
        ::free(real);
    }
    const std::string folder = folderOf(target);
    return folder + temporaryStem(target.substr(folder.size()));
}

bool replaceFileContents(const std::string& path, const void* data, std::size_t size, std::string* error) {
    std::string target = path;
    // A link is followed, so the file it names gets the new contents and the link stays.
    if (char* real = ::realpath(target.c_str(), nullptr)) {
        target = real;
        ::free(real);
    }
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // Renaming over a device node or a pipe would put a plain file in its place (as root even
    // /dev/null), so only regular files are ever replaced.
    if (exists && !S_ISREG(old.st_mode))
        return fail(error, "not a regular file (a device, a pipe or a folder)");
    // A file the user may not write is refused, as writing it in place would be.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return fail(error, systemReason("cannot write it", errno));

    // A short name of its own in the target's folder, so a target name close to the longest a
    // folder allows still saves; it tells which file and which process it belongs to.
    const std::string folder = folderOf(target);
    const std::string stem = temporaryStem(target.substr(folder.size()));
    removeStaleTemporaries(folder, stem);
    std::string temporary = folder + stem + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return fail(error, systemReason("cannot create a temporary file beside it", errno));

    mode_t mode;
    if (exists) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    std::string reason;
    bool ok = ::fchmod(fd, mode) == 0;
    if (!ok) reason = systemReason("cannot set its permissions", errno);
    {
        const IgnoredFileSizeSignal quiet;
        const char* bytes = static_cast<const char*>(data);
        for (std::size_t done = 0; ok && done < size;) {
            const ssize_t n = ::write(fd, bytes + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = false;
                reason = systemReason("cannot write it", n < 0 ? errno : ENOSPC);
            } else {
                done += std::size_t(n);
            }
        }
        if (ok && ::fsync(fd) != 0) {
            ok = false;
            reason = systemReason("cannot write it", errno);
        }
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = systemReason("cannot write it", errno);
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        reason = systemReason("cannot replace it", errno);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(error, reason);
    }
    return true;
}
