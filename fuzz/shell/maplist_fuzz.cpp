// Reads arbitrary bytes as the first map of a maps folder, as the map list scan does.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/shell/MapList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = "/tmp/vt-fuzz-maps-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/map.vtm";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    auto list = scanMapList(folder);
    if (list.size() != 1 || list[0].title.size() > 255) std::abort();
    return 0;
}
