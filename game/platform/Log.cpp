/*
 * Drops empty messages and passes the rest to writeLine, which the file log implements as one
 * flushed line each; the memory log can be searched for a line.
 */
#include "game/platform/Log.h"

#include "game/platform/Format.h"

#include <algorithm>
#include <cstdarg>

void Log::printf(const char* format, ...) {
    // Only the format is tested: "%s" with an empty string still writes a blank line.
    if (format == nullptr || format[0] == '\0') return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    writeLine(text);
}

void Log::write(std::string_view text) {
    if (!text.empty()) writeLine(text);
}

FileLog::FileLog(const std::string& path, bool append)
    : file_(std::fopen(path.c_str(), append ? "ab" : "wb")) {}

FileLog::~FileLog() {
    close();
}

void FileLog::close() {
    if (file_ != nullptr) std::fclose(file_);
    // Lets the destructor close again harmlessly and turns later writes into no-ops.
    file_ = nullptr;
}

void FileLog::writeLine(std::string_view line) {
    if (file_ == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

bool MemoryLog::contains(std::string_view line) const {
    return indexOf(line) >= 0;
}

int MemoryLog::indexOf(std::string_view line) const {
    // Compares whole lines, not parts of them, and finds the first match.
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : int(it - lines.begin());
}
