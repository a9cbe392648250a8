#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

// A fresh empty folder for one test, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // path() / name as a string.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Writes bytes to a file, creating its folders; returns false on failure.
bool writeFile(const std::string& path, const std::string& bytes);
// The whole file, or an empty string when it does not open.
std::string readFile(const std::string& path);

// Runs a write while files may grow to at most `bytes`, as a full disk would cut it short;
// returns what the write returned.
bool underFileSizeLimit(std::size_t bytes, const std::function<bool()>& write);

// Copies the game program and its Data folder (without the player's preferences) from the
// runnable folder into dir, so a run of the program shares no file with another; false when
// the runnable folder is not known.
bool copyGameInto(const std::filesystem::path& dir);
// Runs a shell command line the test made itself; its exit status, or -1 when it did not exit.
int runCommand(const std::string& command);

// Makes a folder current for the life of the object and restores the old one after.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::filesystem::path& dir);
    ~ScopedCurrentDir();

private:
    std::filesystem::path old_;
};
