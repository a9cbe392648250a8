#include "game/anim/AnimationFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/FileRead.h"
#include "game/platform/LittleEndian.h"

namespace {

// Bytes from memory.
class MemorySource {
public:
    MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Copies up to n bytes; returns how many there were.
    std::size_t read(std::uint8_t* out, std::size_t n) {
        std::size_t got = std::min(n, size_ - pos_);
        if (got > 0) std::memcpy(out, data_ + pos_, got);
        pos_ += got;
        return got;
    }
    std::size_t remaining() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Bytes from an open file, from its current position.
class FileSource {
public:
    explicit FileSource(std::FILE* file) : file_(file) {}

    std::size_t read(std::uint8_t* out, std::size_t n) { return std::fread(out, 1, n, file_); }

    // Bytes left from the current position; the largest size when the stream cannot tell
    // (a pipe), where reading keyframe by keyframe still stops at its end.
    std::size_t remaining() const {
        long here = std::ftell(file_);
        if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return SIZE_MAX;
        long end = std::ftell(file_);
        std::fseek(file_, here, SEEK_SET);
        return end >= here ? std::size_t(end - here) : SIZE_MAX;
    }

private:
    std::FILE* file_;
};

template <class Pose, class Source>
bool readBlocks(AnimationSet<Pose>& set, Source& source) {
    constexpr std::size_t kPairs = Pose::kPointCount;
    constexpr std::size_t kFrameBytes = kPairs * 8;
    for (Animation<Pose>& anim : set.animations) {
        std::uint8_t field[4];
        if (source.read(field, 4) < 4) {
            // The file ends at (or inside) this animation's speed: it keeps its keyframes.
            anim.speed = Animation<Pose>::kDefaultSpeed;
            return true;
        }
        float speed = loadF32(field);
        if (source.read(field, 4) < 4) return false;
        std::int32_t count = loadI32(field);
        if (count < 0 || std::size_t(count) > source.remaining() / kFrameBytes) return false;

        // The count is checked against what is left of the file before anything is allocated,
        // and keyframes are still collected one by one, so a stream that cannot tell its size
        // costs no more memory than it holds.
        std::vector<Pose> frames;
        std::uint8_t bytes[kFrameBytes];
        for (std::int32_t i = 0; i < count; ++i) {
            if (source.read(bytes, sizeof bytes) < sizeof bytes) return false;
            Pose pose;
            for (std::size_t k = 0; k < kPairs; ++k) {
                pose.point[k].x = loadF32(bytes + k * 8);
                pose.point[k].y = loadF32(bytes + k * 8 + 4);
            }
            frames.push_back(pose);
        }
        // Keyframes already there keep what is not stored (the lower pose's bounds); added
        // ones are default poses.
        anim.frames.resize(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) anim.frames[i].point = frames[i].point;
        anim.speed = speed;
    }
    return true;
}

template <class Pose>
void encode(const AnimationSet<Pose>& set, std::vector<std::uint8_t>& out) {
    for (const Animation<Pose>& anim : set.animations) {
        appendF32(out, anim.speed);
        appendU32(out, std::uint32_t(std::int32_t(anim.frames.size())));
        for (const Pose& pose : anim.frames)
            for (const Vec2& p : pose.point) {
                appendF32(out, p.x);
                appendF32(out, p.y);
            }
    }
}

template <class Pose>
bool readPath(AnimationSet<Pose>& set, const std::string& path) {
    std::FILE* file = openRegularFile(path);
    if (file == nullptr) return false;
    FileSource source(file);
    bool ok = readBlocks(set, source);
    std::fclose(file);
    return ok;
}

template <class Pose>
bool writeFile(const AnimationSet<Pose>& set, std::FILE* file) {
    std::vector<std::uint8_t> bytes;
    encode(set, bytes);
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

template <class Pose>
bool writePath(const AnimationSet<Pose>& set, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = writeFile(set, file);
    // A full disk may only show when the buffered bytes go out.
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

}  // namespace

bool readSet(LowerAnimationSet& set, std::FILE* file) {
    FileSource source(file);
    return readBlocks(set, source);
}

bool readSet(UpperAnimationSet& set, std::FILE* file) {
    FileSource source(file);
    return readBlocks(set, source);
}

bool readSet(LowerAnimationSet& set, const std::string& path) {
    return readPath(set, path);
}

bool readSet(UpperAnimationSet& set, const std::string& path) {
    return readPath(set, path);
}

bool readSet(LowerAnimationSet& set, const std::uint8_t* data, std::size_t size) {
    MemorySource source(data, size);
    return readBlocks(set, source);
}

bool readSet(UpperAnimationSet& set, const std::uint8_t* data, std::size_t size) {
    MemorySource source(data, size);
    return readBlocks(set, source);
}

bool writeSet(const LowerAnimationSet& set, std::FILE* file) {
    return writeFile(set, file);
}

bool writeSet(const UpperAnimationSet& set, std::FILE* file) {
    return writeFile(set, file);
}

bool writeSet(const LowerAnimationSet& set, const std::string& path) {
    return writePath(set, path);
}

bool writeSet(const UpperAnimationSet& set, const std::string& path) {
    return writePath(set, path);
}

void writeSet(const LowerAnimationSet& set, std::vector<std::uint8_t>& out) {
    encode(set, out);
}

void writeSet(const UpperAnimationSet& set, std::vector<std::uint8_t>& out) {
    encode(set, out);
}
