// Draws the game's pictures from their readable description (see GfxSource.h) and writes them
// as 32-bit TGA images with the graphics table that names their sprites.
#include <cstdio>
#include <fstream>

#include "content/gfx/GfxSource.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkgfx SOURCE.txt IMAGE-FOLDER TABLE.gtb\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "mkgfx: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Picture> pictures;
    std::string error;
    if (!paintPictures(in, pictures, error)) {
        std::fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream table(argv[3], std::ios::binary);
    for (const Picture& p : pictures) {
        if (!writeTga(std::string(argv[2]) + "/" + p.name, p)) {
            std::fprintf(stderr, "mkgfx: cannot write %s\n", p.name.c_str());
            return 1;
        }
        table << "[" << p.name << "]\r\n";
        for (const std::string& l : p.tableLines) table << l << "\r\n";
    }
    return table ? 0 : 1;
}
