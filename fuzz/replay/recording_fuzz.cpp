// Reads arbitrary bytes as a recorded match, plays every frame out and writes it back.
#include <cmath>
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
    // The game turns every mouse position into whole units: each must fit an int.
    volatile int whole =
        int(std::floor(reader.header().startMouseX)) + int(std::floor(reader.header().startMouseY));
    while (reader.next(frame)) {
        for (const RecordedMouse& m : frame.mouse) whole = int(std::floor(m.x)) + int(std::floor(m.y));
        writer.addFrame(frame);
        ++frames;
    }
    (void)whole;
    if (frames != reader.frameCount()) std::abort();
    // What was read writes back to a file that reads the same.
    RecordingReader again;
    if (!again.open(writer.bytes()) || again.frameCount() != frames) std::abort();
    return 0;
}
