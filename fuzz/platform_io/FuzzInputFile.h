#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The fuzz input written to a file of this process, for readers that take a path.
class FuzzInputFile final {
public:
    FuzzInputFile(const std::uint8_t* data, std::size_t size)
        : path_("/tmp/vt-fuzz-" + std::to_string(::getpid()) + ".txt") {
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
