#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The format record of a RIFF WAVE file's "fmt " chunk.
struct WaveFormat {
    static constexpr int kPcm = 1;
    static constexpr int kExtensible = 0xFFFE;

    int formatTag = 0;
    int channels = 0;
    int samplesPerSecond = 0;
    int averageBytesPerSecond = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    // The bytes after the extra-size field of formats other than plain PCM.
    std::vector<std::uint8_t> extra;
};

// A RIFF WAVE file read whole into memory. Every chunk size is checked against the file; a
// "data" chunk that claims more bytes than the file holds (streamed recordings write
// 0xFFFFFFFF) keeps only the bytes present.
class WaveFile final {
public:
    // Files above this size are refused rather than read.
    static constexpr std::size_t kMaxFileSize = 64u << 20;
    // Converted sounds longer than this (ten minutes) are refused.
    static constexpr std::int64_t kMaxFrames = 22050ll * 600;
    static constexpr int kMinRate = 1000;
    static constexpr int kMaxRate = 384000;

    // Reads and parses a regular file; false when it does not open or is not a usable WAVE
    // file, and error, when given, says why.
    bool open(const std::string& path, std::string* error = nullptr);
    // Parses a file held in memory.
    bool parse(const std::uint8_t* bytes, std::size_t size);

    const WaveFormat& format() const { return format_; }
    // The bytes of the "data" chunk that the file holds.
    std::size_t dataSize() const { return dataSize_; }
    const std::uint8_t* data() const { return bytes_.data() + dataOffset_; }
    // Plain PCM, or the extensible format carrying PCM.
    bool isPcm() const;
    // The format in a few words for messages: "24-bit PCM, 2 channels at 44100 Hz", "mu-law,
    // 1 channel at 8000 Hz", "format 0x0055, ...".
    std::string formatName() const;
    // The whole file as read.
    const std::vector<std::uint8_t>& fileBytes() const { return bytes_; }

    // The sound as interleaved 16-bit stereo at the rate; false for anything but 8- or 16-bit
    // PCM with one or two channels at a sane rate, and for sounds too long to hold.
    bool convert(int rate, std::vector<std::int16_t>& stereo) const;

private:
    bool parseFormat(std::size_t offset, std::size_t size);

    std::vector<std::uint8_t> bytes_;
    WaveFormat format_;
    std::size_t dataOffset_ = 0;
    std::size_t dataSize_ = 0;
};
