// Draws the desktop icons of both programs into an icon theme folder:
// mkicons OUT_FOLDER writes OUT_FOLDER/SIZExSIZE/apps/PROGRAM.png for every size.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/FileReplace.h"
#include "content/icons/IconPainter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkicons OUT_FOLDER\n");
        return 2;
    }
    // The sizes the desktop's icon theme looks for applications in.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string px = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (px + "x" + px) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        for (const char* program : {"vantors2", "VTMapEditor"}) {
            const std::string png = encodePng(paintIcon(iconShapes(program), size), size, size);
            const std::string path = (folder / (std::string(program) + ".png")).string();
            if (!replaceFileContents(path, png.data(), png.size())) {
                std::fprintf(stderr, "mkicons: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
