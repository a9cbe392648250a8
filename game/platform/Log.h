#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The program's log: one formatted line per call, each followed by an end of line.
// Formats always come from code; text from files or players is passed as a "%s" argument.
class Log {
public:
    virtual ~Log() = default;

    // Formats a line with printf rules and appends it; an empty format writes nothing.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Appends the text as it stands as one line; empty text writes nothing.
    void write(std::string_view text);

protected:
    virtual void writeLine(std::string_view line) = 0;
};

// The log written to a file, truncated when opened unless append is set.
class FileLog final : public Log {
public:
    explicit FileLog(const std::string& path, bool append = false);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    void close();

protected:
    void writeLine(std::string_view line) override;

private:
    std::FILE* file_ = nullptr;
};

// A log kept in memory, for tests and headless tools.
class MemoryLog final : public Log {
public:
    std::vector<std::string> lines;

    bool contains(std::string_view line) const;
    // Index of the first line equal to the text, or -1.
    int indexOf(std::string_view line) const;

protected:
    void writeLine(std::string_view line) override { lines.emplace_back(line); }
};
