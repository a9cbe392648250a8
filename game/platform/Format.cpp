/*
 * Formats into a stack buffer and prints a second time only when the text does not fit.
 */
#include "game/platform/Format.h"

#include <cstdio>

std::string formatV(const char* format, va_list args) {
    char buffer[512];
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) {
        va_end(again);
        return {};
    }
    std::string text;
    if (std::size_t(n) < sizeof buffer) {
        text.assign(buffer, std::size_t(n));
    } else {
        // n leaves out the terminator: 512 characters need 513 bytes.
        text.resize(std::size_t(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(std::size_t(n));
    }
    va_end(again);
    return text;
}
