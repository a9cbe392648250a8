#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Reads a text data file line by line, at most 254 characters a line. A longer line is read
// as several lines of 254 characters (the rest of it becomes the next line), so reading
// always ends at the end of the file. Line breaks (LF or CR LF) are not part of a line. Only a
// regular file opens: a pipe or a device at the path could block the game or never end.
class TextFile {
public:
    static constexpr std::size_t kMaxLine = 254;

    explicit TextFile(const std::string& path);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // Why the file did not open ("No such file or directory", "not a regular file ...").
    const std::string& openError() const { return openError_; }
    // The next line; false at the end of the file.
    bool readLine(std::string& line);

private:
    std::string openError_;
    std::FILE* file_ = nullptr;
};

// Every file of a folder whose name ends with the extension (compared without case, ".tga"),
// names only, sorted by name so every run sees the same order. Empty when the folder is missing.
std::vector<std::string> listFiles(const std::string& folder, const std::string& extension);
