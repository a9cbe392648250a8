// Reads arbitrary bytes as the readable description of the game's pictures.
#include <sstream>

#include "content/gfx/GfxSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<Picture> pictures;
    std::string error;
    paintPictures(in, pictures, error);
    return 0;
}
