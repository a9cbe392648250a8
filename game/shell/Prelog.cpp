/*
 * Writes the start-up marks to a file, replacing its old text.
 */
#include "game/shell/Prelog.h"

#include <cstdio>

void writePrelog(const char* text) {
    if (std::FILE* f = std::fopen("prelog.txt", "wb")) {
        std::fputs(text, f);
        std::fclose(f);
    }
}
