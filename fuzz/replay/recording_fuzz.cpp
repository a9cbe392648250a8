// Reads arbitrary bytes as a recorded match, plays every frame out and writes it back.
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/replay/RecordedPerson.h"
#include "game/replay/RecordingReader.h"
#include "game/replay/RecordingWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecordingReader reader;
    if (!reader.open(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    RecordingHeader header = reader.header();
    // Written back in this version: what an older one holds reads as this version's frames.
    header.version = RecordingFormat::kVersion;
    RecordingWriter writer(header);
    RecordedFrame frame;
    std::uint32_t frames = 0;
    // The game turns every mouse position into whole units: each must fit an int.
    volatile int whole =
        int(std::floor(reader.header().startMouseX)) + int(std::floor(reader.header().startMouseY));
    while (reader.next(frame)) {
        for (const RecordedMouse& m : frame.mouse) whole = int(std::floor(m.x)) + int(std::floor(m.y));
        // Every person is one who plays (in a network match one of 256 peer numbers), and an
        // aim is an angle the soldier can take.
        const int people = header.network ? 256 : header.players;
        if (frame.persons.empty() || int(frame.persons.size()) > people) std::abort();
        if (frame.events.size() > RecordingFormat::kMaxEvents || (!header.network && !frame.events.empty()))
            std::abort();
        for (const RecordedEvent& e : frame.events)
            if ((e.kind == RecordedEvent::kJoin && int(e.soldier) >= header.players) ||
                e.text.size() > RecordedEvent::kMaxChatLength)
                std::abort();
        for (const RecordedPerson& person : frame.persons) {
            if (person.aimAngle && !(std::fabs(*person.aimAngle) <= RecordedPerson::kMaxAim)) std::abort();
            if (person.mouseButtons > 3 || person.padButtons > 0x7fff) std::abort();
            if (person.wheel < -RecordedPerson::kMaxWheel || person.wheel > RecordedPerson::kMaxWheel)
                std::abort();
        }
        writer.addFrame(frame);
        ++frames;
    }
    (void)whole;
    if (frames != reader.frameCount()) std::abort();
    // What was read writes back to a file that reads the same.
    RecordingReader again;
    if (!again.open(writer.bytes()) || again.frameCount() != frames) std::abort();
    RecordedFrame first, second;
    RecordingReader replayed;
    reader.open(std::string(reinterpret_cast<const char*>(data), size));
    replayed.open(writer.bytes());
    while (reader.next(first) && replayed.next(second)) {
        if (first.persons.size() != second.persons.size()) std::abort();
        for (std::size_t p = 0; p < first.persons.size(); ++p) {
            const RecordedPerson &a = first.persons[p], &b = second.persons[p];
            if (a.held != b.held || a.aimAngle != b.aimAngle || a.mouseButtons != b.mouseButtons ||
                a.wheel != b.wheel || a.padButtons != b.padButtons || a.padAxes != b.padAxes ||
                a.keys.size() != b.keys.size())
                std::abort();
        }
        if (first.events != second.events) std::abort();
    }
    return 0;
}
