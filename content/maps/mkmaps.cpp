// Turns a readable map source into a map file with the game's own writer.
#include <cstdio>
#include <fstream>
#include <string>

#include "content/maps/MapSource.h"

// Returns 2 for wrong arguments and 1 for other failures. The output is opened only after the
// source has parsed, so a faulty source leaves an existing map file untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkmaps SOURCE.txt OUT.vtm\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "mkmaps: cannot read %s\n", argv[1]);
        return 1;
    }
    GameMap map;
    std::string error;
    if (!readMapSource(in, map, error)) {
        std::fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
        return 1;
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "mkmaps: cannot write %s\n", argv[2]);
        return 1;
    }
    bool ok = map.writeMap(file);
    // Closing flushes buffered bytes, so a write error may first show here; testing it first
    // closes the file even when writeMap failed.
    return std::fclose(file) == 0 && ok ? 0 : 1;
}
