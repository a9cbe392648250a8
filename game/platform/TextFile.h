#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Reads a text data file line by line, at most 254 characters a line. A longer line is read
// as several lines of 254 characters (the rest of it becomes the next line), so reading
// always ends at the end of the file. Line breaks (LF or CR LF) are not part of a line.
class TextFile {
public:
    static constexpr std::size_t kMaxLine = 254;

    explicit TextFile(const std::string& path);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // The next line; false at the end of the file.
    bool readLine(std::string& line);

private:
    std::FILE* file_ = nullptr;
};

// Every file of a folder whose name ends with the extension (compared without case, ".tga"),
// names only, sorted by name so every run sees the same order. Empty when the folder is missing.
std::vector<std::string> listFiles(const std::string& folder, const std::string& extension);
