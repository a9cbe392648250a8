#include "common/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

class FileDescriptor final {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Opens path for reading if it is a regular file, filling info. Opening without blocking: a
// pipe opened for reading would otherwise wait for a writer.
int openRegular(const std::string& path, struct stat& info, std::string* error) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const char* reason = nullptr;
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
        reason = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        reason = "not a regular file (a device, a pipe or a folder)";
    if (reason == nullptr) return file.release();
    fail(error, reason);
    return -1;
}

}  // namespace

std::FILE* openRegularFile(const std::string& path, std::string* error) {
    struct stat info;
    FileDescriptor file(openRegular(path, info, error));
    if (file.get() < 0) return nullptr;
    // Reads of a regular file never wait, but the stream is an ordinary blocking one all the same.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        fail(error, std::strerror(errno));
        return nullptr;
    }
    std::FILE* stream = ::fdopen(file.get(), "rb");
    if (stream == nullptr) {
        fail(error, std::strerror(errno));
        return nullptr;
    }
    file.release();
    return stream;
}

bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string* error) {
    bytes.clear();
    struct stat info;
    const FileDescriptor file(openRegular(path, info, error));
    if (file.get() < 0) return false;
    const std::string tooLarge = "larger than " + std::to_string(limit) + " bytes";
    if (std::uint64_t(info.st_size) > limit) return fail(error, tooLarge);
    bytes.reserve(std::size_t(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = errno;
            bytes.clear();
            return fail(error, std::strerror(code));
        }
        if (n == 0) return true;
        // A file that grows while it is read is still held to the limit.
        if (std::size_t(n) > limit - bytes.size()) {
            bytes.clear();
            return fail(error, tooLarge);
        }
        bytes.append(buffer, std::size_t(n));
    }
}
