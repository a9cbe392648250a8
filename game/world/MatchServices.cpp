/*
 * Turns printf-style arguments into finished text and hands it to the virtual look-up, console and
 * log calls that the running program supplies.
 */
#include "game/world/MatchServices.h"

#include <cstdarg>
#include <cstdio>

#include "game/platform/Format.h"
#include "game/platform/Log.h"

int MatchServices::spriteId(const char* format, ...) {
    char name[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer name to 255 characters, and the look-up then goes ahead with the cut
    // name.
    std::vsnprintf(name, sizeof name, format, args);
    va_end(args);
    return spriteIndex(name);
}

void MatchServices::printToConsole(const char* format, ...) {
    if (format == nullptr || format[0] == '\0') return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    printConsoleLine(text);
}

void MatchServices::logLine(const char* format, ...) {
    if (format == nullptr || format[0] == '\0') return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    log().write(text);
}
