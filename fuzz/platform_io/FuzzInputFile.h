#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// The folder for a fuzz target's files: the in-memory /dev/shm where there is one (a file
// written to disk for every input costs more than most readers), else /tmp.
inline const std::string& fuzzScratchFolder() {
    static const std::string folder = [] {
        struct stat info {};
        return ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && ::access("/dev/shm", W_OK) == 0
                   ? std::string("/dev/shm")
                   : std::string("/tmp");
    }();
    return folder;
}

// A folder of this process in the scratch folder, removed with what it holds when the process
// ends (a static one), so runs do not leave folders behind in memory.
class FuzzScratchDir final {
public:
    explicit FuzzScratchDir(const std::string& name)
        : path_(fuzzScratchFolder() + "/" + name + "-" + std::to_string(::getpid())) {
        std::error_code error;
        std::filesystem::create_directories(path_, error);
    }
    ~FuzzScratchDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    FuzzScratchDir(const FuzzScratchDir&) = delete;
    FuzzScratchDir& operator=(const FuzzScratchDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The fuzz input written to a file of this process, for readers that take a path.
class FuzzInputFile final {
public:
    FuzzInputFile(const std::uint8_t* data, std::size_t size)
        : path_(fuzzScratchFolder() + "/vt-fuzz-" + std::to_string(::getpid()) + ".txt") {
        if (std::FILE* file = std::fopen(path_.c_str(), "wb")) {
            std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
    }
    ~FuzzInputFile() { std::remove(path_.c_str()); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
