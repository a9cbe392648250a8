// Reads arbitrary bytes as a recorded match, plays every frame out and writes it back.
#include <cstdlib>
#include <string>

#include "game/replay/RecordingReader.h"
#include "game/replay/RecordingWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecordingReader reader;
    if (!reader.open(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    RecordingWriter writer(reader.header());
    RecordedFrame frame;
    std::uint32_t frames = 0;
    while (reader.next(frame)) {
        writer.addFrame(frame);
        ++frames;
    }
    if (frames != reader.frameCount()) std::abort();
    // What was read writes back to a file that reads the same.
    RecordingReader again;
    if (!again.open(writer.bytes()) || again.frameCount() != frames) std::abort();
    return 0;
}
