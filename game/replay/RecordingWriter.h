#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/replay/Recording.h"

// Builds a recording frame by frame; the file's bytes are made at the end. Frames are encoded
// as they come, so a long match costs only a few bytes a frame.
class RecordingWriter final {
public:
    explicit RecordingWriter(RecordingHeader header);

    // Person numbers past the header's player count (past 255 in a network match) are not
    // written, nor events outside a network match or past kMaxEvents in a frame.
    void addFrame(const RecordedFrame& frame);
    std::uint32_t frameCount() const { return frameCount_; }
    // The whole file: header, frame count and frames.
    std::string bytes() const;

private:
    RecordingHeader header_;
    std::string frames_;
    std::uint32_t frameCount_ = 0;
    float step_ = 0;
    float speedTarget_ = 0;
    std::vector<RecordedPersonEncoder> persons_;
};
