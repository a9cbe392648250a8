#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/replay/Recording.h"

// Reads a recording. open() checks the whole file before anything plays: the magic, the
// version, every count against the bytes left, every value against its range and the frame
// count against the frames there; next() then hands out the frames in order.
class RecordingReader final {
public:
    // False with the reason in *error ("not a recording", "version 7, this game plays
    // versions 2 to 3", "cut short") for anything but a whole, sane recording.
    bool open(std::string bytes, std::string* error = nullptr);
    const RecordingHeader& header() const { return header_; }
    std::uint32_t frameCount() const { return frameCount_; }
    // The number of frames handed out so far.
    std::uint32_t framesRead() const { return framesRead_; }
    bool finished() const { return framesRead_ >= frameCount_; }
    // The next frame; false after the last one.
    bool next(RecordedFrame& frame);

private:
    bool readFrame(std::size_t& at, RecordedFrame& frame, std::vector<RecordedPersonDecoder>& persons,
                   bool* cutShort) const;

    std::string bytes_;
    RecordingHeader header_;
    std::uint32_t frameCount_ = 0;
    std::uint32_t framesRead_ = 0;
    std::size_t framesStart_ = 0;
    std::size_t at_ = 0;
    RecordedFrame state_;
    std::vector<RecordedPersonDecoder> persons_;
};
