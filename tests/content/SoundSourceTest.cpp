// The readable sound list's lines: each reads into its sound or is refused with its fault.
#include "content/sound/SoundSource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LineCase {
    // Owns its text, because stepped() returns a temporary that a const char* would outlive.
    std::string line;
    const char* error;  // empty: reads
};

class SoundLines : public testing::TestWithParam<LineCase> {};

// The fault is compared as exact text, so rewording a message in the reader means changing it in
// the cases too. What was read into spec is not checked.
TEST_P(SoundLines, ReadOrAreRefusedWithTheirFault) {
    SoundSpec spec;
    std::string error;
    const bool read = readSoundLine(GetParam().line, spec, error);
    if (*GetParam().error == '\0') {
        EXPECT_TRUE(read) << error;
    } else {
        EXPECT_FALSE(read);
        EXPECT_EQ(error, GetParam().error);
    }
}

// A line of `kind` with `notes` notes of `seconds` each, and a volume unless it is music.
std::string stepped(const char* kind, double seconds, int notes) {
    // to_string writes six decimals, so 0.05 goes into the line as 0.050000.
    std::string line = std::string("s.wav 1 ") + kind + " " + std::to_string(seconds);
    for (int i = 0; i < notes; ++i) line += " 72";
    return line + (std::string(kind) == "music" ? "" : " 0.5");
}

// Several cases sit on both sides of a limit: 16 strokes read and 17 are refused, 59 music notes
// of one second read and 60 are refused. The last number of a tone or chime is its volume, so
// "chime 0.05 0.5" has a length and a volume but no notes, and "tone 0.1" has a length only.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundLines,
    testing::Values(LineCase{"a.wav 2 tone 0.1 440 880 0.5", ""}, LineCase{"m.wav 1 music 0.2 45 0 52", ""},
                    LineCase{stepped("chime", 0.05, 16), ""},
                    LineCase{stepped("chime", 0.05, 17), "more than 16 strokes in a chime"},
                    LineCase{"a.wav 2 tone", "a sound needs a name, copies, a kind and a length"},
                    LineCase{"a.wav 2 tone 0.1 440 %s%n 0.5", "a word where a number belongs"},
                    LineCase{"a.wav 2 whistle 0.1 0.5", "unknown kind whistle"},
                    LineCase{"a.wav 2 tone 0.1", "a volume is missing"},
                    LineCase{"a.wav 2 tone 61 0.5", "a length or copies out of range"},
                    LineCase{"a.wav 65 tone 0.1 0.5", "a length or copies out of range"},
                    LineCase{stepped("music", 1, 59), ""},
                    LineCase{stepped("music", 1, 60), "a length or copies out of range"},
                    LineCase{"a.wav 2 tone 0.1 1", "a volume outside 0 to 0.95 (it would clip)"},
                    LineCase{"c.wav 1 chime 0.05 0.5", "no notes"}));

}  // namespace
