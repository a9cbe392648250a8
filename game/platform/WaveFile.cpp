/*
 * Loads a RIFF WAVE file into memory, locates its format record and sample bytes, and turns 8- or
 * 16-bit PCM into 16-bit stereo at a requested rate. open reads the bytes and passes them to
 * parse, which keeps its own copy and records the samples as an offset and a size within it. The
 * format checks, the message text and convert all work from that stored state, so a parse that
 * returned true has to come first.
 */
#include "game/platform/WaveFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/FileRead.h"
#include "game/platform/LittleEndian.h"

namespace {

// Compares exactly four bytes and looks for no terminator, so the caller makes sure that four
// bytes are there.
bool isId(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// The tail of the sub-format identifier that extensible files use for the classic format tags.
constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

}  // namespace

bool WaveFile::open(const std::string& path, std::string* error) {
    std::string bytes;
    if (!readWholeFile(path, kMaxFileSize, bytes, error)) return false;
    if (parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) return true;
    if (error) *error = "not a RIFF WAVE file with a format and a data chunk";
    return false;
}

bool WaveFile::parse(const std::uint8_t* bytes, std::size_t size) {
    // Resetting the format also empties extra, which parseFormat leaves alone for plain PCM; bytes
    // of an earlier file would linger otherwise.
    format_ = WaveFormat();
    dataOffset_ = dataSize_ = 0;
    bytes_.assign(bytes, bytes + size);
    const std::uint8_t* p = bytes_.data();
    if (size < 12 || !isId(p, "RIFF") || !isId(p + 8, "WAVE")) return false;
    // The RIFF chunk ends where its size says or at the end of the file, whichever comes first.
    const std::size_t end = std::min<std::size_t>(size, std::size_t(loadU32(p + 4)) + 8);
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= end && !(haveFormat && haveData)) {
        const std::uint32_t chunkSize = loadU32(p + at + 4);
        const std::size_t body = at + 8;
        // Cannot wrap below zero, because the loop condition has shown that body is at most end.
        const std::size_t available = end - body;
        if (isId(p + at, "data") && !haveData) {
            dataOffset_ = body;
            dataSize_ = std::min<std::size_t>(chunkSize, available);
            haveData = true;
        } else if (isId(p + at, "fmt ") && !haveFormat) {
            if (chunkSize > available || !parseFormat(body, chunkSize)) return false;
            haveFormat = true;
        }
        // The walk cannot go on past a chunk that overruns the end, so a cut-off data chunk is
        // usable only if the format chunk came before it.
        if (chunkSize > available) break;
        // Chunks start on even offsets: an odd-sized chunk is followed by a pad byte.
        at = body + chunkSize + (chunkSize & 1u);
    }
    return haveFormat && haveData;
}

bool WaveFile::parseFormat(std::size_t offset, std::size_t size) {
    if (size < 16) return false;
    const std::uint8_t* p = bytes_.data() + offset;
    format_.formatTag = loadU16(p);
    format_.channels = loadU16(p + 2);
    // Capped so that a rate beyond the int range does not turn negative; convert then refuses it
    // as above kMaxRate.
    format_.samplesPerSecond = int(std::min<std::uint32_t>(loadU32(p + 4), 0x7fffffff));
    format_.averageBytesPerSecond = int(std::min<std::uint32_t>(loadU32(p + 8), 0x7fffffff));
    format_.blockAlign = loadU16(p + 12);
    format_.bitsPerSample = loadU16(p + 14);
    if (format_.formatTag == WaveFormat::kPcm) return true;
    // Other formats carry an extra-size field and that many bytes, all inside the chunk.
    if (size < 18) return true;
    const std::size_t extraSize = std::size_t(loadU16(p + 16));
    if (18 + extraSize > size) return false;
    format_.extra.assign(p + 18, p + 18 + extraSize);
    return true;
}

bool WaveFile::isPcm() const {
    if (format_.formatTag == WaveFormat::kPcm) return true;
    // Extensible: valid bits (2), channel mask (4), then the sub-format identifier (16).
    const auto& x = format_.extra;
    // The 22 bytes are 2 + 4 + 16, and testing the size first keeps the reads at offsets 6 to 21
    // inside extra.
    return format_.formatTag == WaveFormat::kExtensible && x.size() >= 22 &&
           loadU16(x.data() + 6) == WaveFormat::kPcm &&
           std::memcmp(x.data() + 8, kGuidTail, sizeof kGuidTail) == 0;
}

std::string WaveFile::formatName() const {
    int tag = format_.formatTag;
    // Extensible files carry the classic tag at the start of their sub-format identifier.
    if (tag == WaveFormat::kExtensible && format_.extra.size() >= 22) tag = loadU16(format_.extra.data() + 6);
    const std::string bits = std::to_string(format_.bitsPerSample) + "-bit";
    std::string name;
    switch (tag) {
        case 1:
            name = bits + " PCM";
            break;
        case 2:
            name = "MS ADPCM";
            break;
        case 3:
            name = bits + " floating-point PCM";
            break;
        case 6:
            name = "A-law";
            break;
        case 7:
            name = "mu-law";
            break;
        case 0x11:
            name = "IMA ADPCM";
            break;
        default: {
            char code[16];
            std::snprintf(code, sizeof code, "format 0x%04x", unsigned(tag));
            name = code;
        }
    }
    return name + ", " + std::to_string(format_.channels) +
           (format_.channels == 1 ? " channel" : " channels") + " at " +
           std::to_string(format_.samplesPerSecond) + " Hz";
}

bool WaveFile::convert(int rate, std::vector<std::int16_t>& stereo) const {
    stereo.clear();
    const int channels = format_.channels;
    const int bits = format_.bitsPerSample;
    const int sourceRate = format_.samplesPerSecond;
    if (!isPcm() || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return false;
    // The lower bound also keeps both rates from being zero, as each is a divisor below.
    if (sourceRate < kMinRate || sourceRate > kMaxRate || rate < kMinRate || rate > kMaxRate) return false;

    const std::size_t frameBytes = std::size_t(channels * bits / 8);
    // Rounds down, so an incomplete frame at the end of the data is dropped.
    const std::int64_t sourceFrames = std::int64_t(dataSize_ / frameBytes);
    // No whole frame is a valid, silent sound: true with stereo empty. Going on would make the
    // last frame's index -1.
    if (sourceFrames == 0) return true;
    // The last output frame falls on or before the last source frame: 3 frames at 11025 Hz become
    // 2 * 22050 / 11025 + 1 = 5 at 22050 Hz.
    const std::int64_t frames = (sourceFrames - 1) * rate / sourceRate + 1;
    if (frames > kMaxFrames) return false;

    const std::uint8_t* d = data();
    auto sample = [&](std::int64_t frame, int channel) -> int {
        const std::uint8_t* s = d + std::size_t(frame) * frameBytes + std::size_t(channel * bits / 8);
        // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        return bits == 8 ? (int(s[0]) - 128) * 256 : int(std::int16_t(std::uint16_t(loadU16(s))));
    };
    stereo.resize(std::size_t(frames) * 2);
    for (std::int64_t i = 0; i < frames; ++i) {
        // Linear interpolation between the two source frames around the output frame.
        const std::int64_t position = i * sourceRate;
        // Going from 11025 to 22050 Hz, output frame 3 has position 33075: source frame 1 and a
        // fraction of 11025 / 22050, halfway to frame 2.
        const std::int64_t frame = position / rate;
        const std::int64_t fraction = position % rate;
        const std::int64_t nextFrame = std::min(frame + 1, sourceFrames - 1);
        for (int c = 0; c < 2; ++c) {
            const int channel = channels == 2 ? c : 0;
            const std::int64_t a = sample(frame, channel);
            const std::int64_t b = sample(nextFrame, channel);
            // The fraction is below rate, so the result stays between a and b and fits 16 bits.
            // The product can pass 32 bits, hence the 64-bit operands.
            stereo[std::size_t(i) * 2 + std::size_t(c)] = std::int16_t(a + (b - a) * fraction / rate);
        }
    }
    return true;
}
