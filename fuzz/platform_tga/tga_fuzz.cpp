// Reads arbitrary bytes as a texture's TGA, from memory and from a file, so a header that lies
// about the picture's size or depth shows up as a crash, an over-read or a huge allocation.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/platform/TgaImage.h"

namespace {

// A result that claims success must hold exactly the pixels the header promises.
void check(int result, const TgaImage& image) {
    if (result != kTgaOk) {
        if (!image.pixels.empty() || result < kTgaCannotOpen || result > kTgaBadIndex) __builtin_trap();
        return;
    }
    std::size_t expected =
        std::size_t(image.width) * std::size_t(image.height) * std::size_t(image.bitsPerPixel / 8);
    if (image.pixels.size() != expected || image.width > 512 || image.height > 512) __builtin_trap();
}

const std::string& filePath() {
    static const std::string path = "/tmp/vt-tga-fuzz-" + std::to_string(::getpid()) + ".tga";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TgaImage image;
    check(decodeTga(data, size, image), image);

    if (std::FILE* file = std::fopen(filePath().c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        TgaImage fromFile;
        int result = readTgaFile(filePath(), fromFile);
        check(result, fromFile);
        // Both readers agree on every file that loads.
        if (result == kTgaOk && fromFile.pixels != image.pixels) __builtin_trap();
        std::remove(filePath().c_str());
    }
    return 0;
}
