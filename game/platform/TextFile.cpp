/*
 * Reads lines byte by byte from a file it owns, and lists a folder's files by extension. A file
 * that did not open reads as one already at its end.
 */
#include "game/platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/FileRead.h"

// openError_ must stay declared before file_, so that it exists when openRegularFile gets its
// address.
TextFile::TextFile(const std::string& path) : file_(openRegularFile(path, &openError_)) {}

TextFile::~TextFile() {
    if (file_ != nullptr) std::fclose(file_);
}

bool TextFile::readLine(std::string& line) {
    line.clear();
    if (file_ == nullptr) return false;
    int c = std::fgetc(file_);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        // The extra character goes back to the stream and starts the next line: 300 characters
        // come out as 254 and 46.
        if (line.size() == kMaxLine) {
            std::ungetc(c, file_);
            break;
        }
        line.push_back(char(c));
        c = std::fgetc(file_);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::vector<std::string> listFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    auto lower = [](std::string s) {
        for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    std::string ext = lower(extension);
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (name.size() >= ext.size() && lower(name.substr(name.size() - ext.size())) == ext)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
