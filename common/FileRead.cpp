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

private:
    int fd_;
};

}  // namespace

bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string* error) {
    bytes.clear();
    // Opening without blocking: a pipe opened for reading would otherwise wait for a writer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return fail(error, std::strerror(errno));
    struct stat info;
    if (::fstat(file.get(), &info) != 0) return fail(error, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail(error, "not a regular file (a device, a pipe or a folder)");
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
