/*
 * Builds WAVE files in memory with WaveBuilder, feeds them to WaveFile and checks both of its
 * stages. parse judges the structure of the file, and convert then turns the samples into 16-bit
 * stereo at the requested rate. The two refuse separately: a well-formed file in an unsupported
 * format parses but does not convert, so several tests expect true from the first and false from
 * the second.
 */
#include "game/platform/WaveFile.h"

#include <gtest/gtest.h>

#include "tests/game/platform/WaveBuilder.h"

namespace {

// Passes the string's own size, since the bytes contain zeros that would end a C string early.
bool parse(WaveFile& wave, const std::string& bytes) {
    return wave.parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

struct ConvertCase {
    const char* what;
    int channels, rate, bits;
    std::string data;
    std::vector<std::int16_t> expected;  // 16-bit stereo at 22,050 Hz
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ConvertCase& c, std::ostream* os) {
    *os << c.what;
}

class WaveConvertTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(WaveConvertTest, ConvertsToStereo16BitAtTheOutputRate) {
    const ConvertCase& c = GetParam();
    WaveBuilder b;
    b.channels = c.channels;
    b.rate = c.rate;
    b.bits = c.bits;
    b.data = c.data;
    WaveFile wave;
    ASSERT_TRUE(parse(wave, b.bytes()));
    std::vector<std::int16_t> out;
    ASSERT_TRUE(wave.convert(22050, out));
    EXPECT_EQ(out, c.expected);
}

// Mono samples go to both channels. 8-bit samples are unsigned around 0x80: 0xff gives (255 - 128)
// * 256 = 32512 and 0x00 gives -32768. At 11025 Hz the three frames 0, 1000, -1000 become five,
// with 500 and 0 as the midpoints and nothing added after the last. An odd byte at the end is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Formats, WaveConvertTest,
    ::testing::Values(
        ConvertCase{"pcm16 stereo",
                    2,
                    22050,
                    16,
                    WaveBuilder::samples16({1000, -1000, -32768, 32767}),
                    {1000, -1000, -32768, 32767}},
        ConvertCase{
            "pcm8 mono", 1, 22050, 8, std::string("\x80\xff\x00", 3), {0, 0, 32512, 32512, -32768, -32768}},
        ConvertCase{"pcm8 stereo", 2, 22050, 8, std::string("\x00\xff", 2), {-32768, 32512}},
        // Half the rate: every other output frame lies between two source frames.
        ConvertCase{"pcm16 mono 11025",
                    1,
                    11025,
                    16,
                    WaveBuilder::samples16({0, 1000, -1000}),
                    {0, 0, 500, 500, 1000, 1000, 0, 0, -1000, -1000}},
        // Twice the rate: every other source frame is used.
        ConvertCase{"pcm16 stereo 44100",
                    2,
                    44100,
                    16,
                    WaveBuilder::samples16({1, 2, 3, 4, 5, 6, 7, 8}),
                    {1, 2, 5, 6}},
        ConvertCase{"odd trailing byte", 1, 22050, 16, std::string("\x10\x00\x20", 3), {16, 16}}),
    [](const auto& info) {
        // GoogleTest does not allow spaces in test names, so "pcm16 stereo" becomes
        // "pcm16_stereo".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(WaveFileTest, OtherFormatsAreParsedWithTheirExtraBytesAndRefused) {
    WaveBuilder b;
    b.formatTag = 3;  // floating point
    b.bits = 32;
    b.formatExtra = "ab";
    // The chunk says 3 bytes but takes 4 with its padding; a parser that skipped only 3 would miss
    // the "data" chunk behind it.
    b.chunksBeforeData = std::string("LIST\x03\x00\x00\x00xyz\x00", 12);  // odd size, padded
    b.data = std::string(8, '\0');
    WaveFile wave;
    ASSERT_TRUE(parse(wave, b.bytes()));
    EXPECT_EQ(wave.format().formatTag, 3);
    EXPECT_EQ(wave.format().extra, (std::vector<std::uint8_t>{'a', 'b'}));
    EXPECT_EQ(wave.dataSize(), 8u);
    std::vector<std::int16_t> out;
    EXPECT_FALSE(wave.convert(22050, out));

    // An extra size that runs past the "fmt " chunk is refused.
    std::string bytes = b.bytes();
    // Offset 36 is the low byte of the extra size: 12 bytes of RIFF header, 8 of chunk header and
    // 16 of basic format come first. It now claims 64 bytes where the chunk holds 2.
    bytes[36] = char(0x40);
    EXPECT_FALSE(parse(wave, bytes));
}

TEST(WaveFileTest, ExtensibleFilesCarryingPcmPlay) {
    WaveBuilder b;
    b.formatTag = 0xFFFE;
    std::string extra;
    WaveBuilder::put16(extra, 16);  // valid bits
    WaveBuilder::put32(extra, 4);   // channel mask
    // The explicit length keeps the zero bytes; the extra part comes to 2 + 4 + 16 = 22 bytes.
    extra += std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
    b.formatExtra = extra;
    b.data = WaveBuilder::samples16({7});
    WaveFile wave;
    ASSERT_TRUE(parse(wave, b.bytes()));
    std::vector<std::int16_t> out;
    ASSERT_TRUE(wave.convert(22050, out));
    EXPECT_EQ(out, (std::vector<std::int16_t>{7, 7}));
}

TEST(WaveFileTest, LyingSizesKeepOnlyTheBytesPresent) {
    WaveBuilder b;
    b.data = WaveBuilder::samples16({1, 2, 3});
    // The header claims the largest 32-bit size while three samples, 6 bytes, follow.
    b.dataSizeField = 0xFFFFFFFFll;
    WaveFile wave;
    ASSERT_TRUE(parse(wave, b.bytes()));
    EXPECT_EQ(wave.dataSize(), 6u);

    // Every truncation of a good file either fails or keeps within what is there.
    b.dataSizeField = -1;
    const std::string whole = b.bytes();
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const bool ok = parse(wave, whole.substr(0, n));
        // 44 is 12 for the RIFF header, 8 + 16 for "fmt " and 8 for the "data" header. A file cut
        // exactly there parses with no data, and at 45 bytes the size is 1, half a sample.
        EXPECT_EQ(ok, n >= 44) << n;  // 44: the headers up to the first data byte
        if (ok) {
            EXPECT_EQ(wave.dataSize(), n - 44);
        }
    }
}

TEST(WaveFileTest, BrokenFilesAreRefused) {
    WaveBuilder good;
    good.data = WaveBuilder::samples16({1});
    std::string noWave = good.bytes();
    // Offset 8 is the first letter of "WAVE".
    noWave[8] = 'X';
    std::string shortFormat = good.bytes();
    // Offset 16 is the low byte of the "fmt " size; 8 is less than the 16 bytes of the basic
    // fields.
    shortFormat[16] = 8;  // "fmt " of 8 bytes
    std::string formatPastEnd = good.bytes();
    // Together the two bytes claim 65535, far more than the file holds.
    formatPastEnd[16] = char(0xff);
    formatPastEnd[17] = char(0xff);
    WaveBuilder noData = good;
    noData.data.clear();
    // 36 bytes end right after the "fmt " chunk, so no "data" chunk is found.
    std::string dataless = noData.bytes().substr(0, 36);
    for (const std::string& bytes : {std::string(), noWave, shortFormat, formatPastEnd, dataless}) {
        WaveFile wave;
        EXPECT_FALSE(parse(wave, bytes));
    }
    EXPECT_FALSE(WaveFile().open("/nonexistent.wav"));

    // Each pair breaks one thing, the channel count or the sample size; parse accepts them all,
    // and only convert refuses.
    const std::pair<int, int> unplayable[] = {{3, 16}, {1, 12}, {0, 16}, {1, 24}};  // channels, bits
    for (auto [channels, bits] : unplayable) {
        WaveBuilder b;
        b.channels = channels;
        b.bits = bits;
        b.data = std::string(12, '\0');
        WaveFile wave;
        std::vector<std::int16_t> out;
        ASSERT_TRUE(parse(wave, b.bytes()));
        EXPECT_FALSE(wave.convert(22050, out)) << channels << " " << bits;
    }
    WaveBuilder slow = good;
    slow.rate = 1;  // would stretch every frame to 22,050
    WaveFile wave;
    std::vector<std::int16_t> out;
    // The rate alone does not make parse fail; the limit on stretching belongs to convert.
    ASSERT_TRUE(parse(wave, slow.bytes()));
    EXPECT_FALSE(wave.convert(22050, out));
}

}  // namespace
