// Reads arbitrary bytes as a readable map source and writes the map it makes.
#include <sstream>

#include "content/maps/MapSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    GameMap map;
    std::string error;
    if (readMapSource(in, map, error)) {
        std::string bytes;
        map.writeMap(bytes);
    }
    return 0;
}
