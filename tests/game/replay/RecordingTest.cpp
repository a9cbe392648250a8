#include <gtest/gtest.h>

#include <string>

#include "game/replay/RecordingReader.h"
#include "game/replay/RecordingWriter.h"

namespace {

RecordingHeader sampleHeader() {
    RecordingHeader h;
    h.seed = 0xdeadbeef;
    h.mapName = "dm1.vtm";
    h.mapSize = 1234;
    h.mapHash = mapHash("map bytes");
    h.gameType = 2;
    h.players = 32;
    h.fragLimit = 30;
    h.graphicsQuality = 1;
    h.botChat = true;
    h.consoleOpen = true;
    h.firstFrameInStartTick = true;
    h.playerName = "Ann";
    for (int i = 0; i < RecordingFormat::kActionCount; ++i)
        h.keyOfAction[std::size_t(i)] = std::uint8_t(i + 1);
    h.startSpeed = 0.5f;
    h.startStep = 3.25f;
    h.startMouseX = 12;
    h.startMouseY = 34;
    return h;
}

// Frames with every kind of content, with repeated and changing steps and held keys.
std::vector<RecordedFrame> sampleFrames() {
    std::vector<RecordedFrame> frames(5);
    frames[0].step = 1.0f;
    frames[0].held[57] = 0x80;
    frames[0].keys = {{57, true}};
    frames[1] = frames[0];
    frames[1].keys.clear();
    frames[2] = frames[1];
    frames[2].step = 1.75f;
    frames[2].speedTarget = 0.25f;
    frames[2].held[57] = 0;
    frames[2].held[200] = 0x80;
    frames[2].keys = {{57, false}, {200, true}};
    frames[2].mouse = {{1, true, 10.5f, 20.25f}, {1, false, 11, 21}};
    frames[3] = frames[2];
    frames[3].keys.clear();
    frames[3].mouse.clear();
    frames[3].lines = {"addbot", ""};
    frames[4] = frames[3];
    frames[4].lines.clear();
    return frames;
}

std::string sampleBytes() {
    RecordingWriter writer(sampleHeader());
    for (const RecordedFrame& f : sampleFrames()) writer.addFrame(f);
    return writer.bytes();
}

TEST(Recording, FramesAndSetUpComeBackAsWritten) {
    RecordingReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(sampleBytes(), &error)) << error;
    const RecordingHeader& h = reader.header();
    RecordingHeader expected = sampleHeader();
    EXPECT_EQ(h.seed, expected.seed);
    EXPECT_EQ(h.mapName, expected.mapName);
    EXPECT_EQ(h.mapSize, expected.mapSize);
    EXPECT_EQ(h.mapHash, expected.mapHash);
    EXPECT_EQ(h.gameType, 2);
    EXPECT_EQ(h.players, 32);
    EXPECT_EQ(h.fragLimit, 30);
    EXPECT_EQ(h.graphicsQuality, 1);
    EXPECT_FALSE(h.dynamicEffectsScaling);
    EXPECT_TRUE(h.botChat);
    EXPECT_FALSE(h.arcadeMode);
    EXPECT_TRUE(h.consoleOpen);
    EXPECT_TRUE(h.firstFrameInStartTick);
    EXPECT_EQ(h.playerName, "Ann");
    EXPECT_EQ(h.keyOfAction, expected.keyOfAction);
    EXPECT_EQ(h.startSpeed, 0.5f);
    EXPECT_EQ(h.startStep, 3.25f);
    EXPECT_EQ(h.startMouseX, 12);
    EXPECT_EQ(h.startMouseY, 34);

    std::vector<RecordedFrame> frames = sampleFrames();
    ASSERT_EQ(reader.frameCount(), frames.size());
    RecordedFrame got;
    for (const RecordedFrame& want : frames) {
        ASSERT_TRUE(reader.next(got));
        EXPECT_EQ(got.step, want.step);
        EXPECT_EQ(got.speedTarget, want.speedTarget);
        EXPECT_EQ(got.held, want.held);
        ASSERT_EQ(got.keys.size(), want.keys.size());
        for (std::size_t i = 0; i < want.keys.size(); ++i) {
            EXPECT_EQ(got.keys[i].scanCode, want.keys[i].scanCode);
            EXPECT_EQ(got.keys[i].down, want.keys[i].down);
        }
        ASSERT_EQ(got.mouse.size(), want.mouse.size());
        for (std::size_t i = 0; i < want.mouse.size(); ++i) {
            EXPECT_EQ(got.mouse[i].button, want.mouse[i].button);
            EXPECT_EQ(got.mouse[i].down, want.mouse[i].down);
            EXPECT_EQ(got.mouse[i].x, want.mouse[i].x);
            EXPECT_EQ(got.mouse[i].y, want.mouse[i].y);
        }
        EXPECT_EQ(got.lines, want.lines);
    }
    EXPECT_FALSE(reader.next(got));
    EXPECT_TRUE(reader.finished());
}

TEST(Recording, AQuietFrameWithTheSameStepIsOneByte) {
    RecordingWriter writer(sampleHeader());
    RecordedFrame frame;
    writer.addFrame(frame);
    std::size_t one = writer.bytes().size();
    writer.addFrame(frame);
    EXPECT_EQ(writer.bytes().size(), one + 1);
}

TEST(Recording, EveryCutShortFileIsRefused) {
    std::string bytes = sampleBytes();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        RecordingReader reader;
        std::string error;
        EXPECT_FALSE(reader.open(bytes.substr(0, size), &error)) << size;
        EXPECT_EQ(error, size < 8 ? "not a recording" : "cut short") << size;
    }
    RecordingReader reader;
    std::string error;
    EXPECT_FALSE(reader.open(bytes.substr(0, bytes.size() - 1), &error));
    EXPECT_EQ(error, "cut short");
    EXPECT_FALSE(reader.open(bytes + "x", &error));
    EXPECT_EQ(error, "bytes after the last frame");
}

struct BadFile {
    const char* name;
    std::size_t offset;  // byte to change
    char value;
    const char* error;
};

class RecordingRefuses : public testing::TestWithParam<BadFile> {};

TEST_P(RecordingRefuses, WithItsReason) {
    std::string bytes = sampleBytes();
    bytes[GetParam().offset] = GetParam().value;
    RecordingReader reader;
    std::string error;
    EXPECT_FALSE(reader.open(bytes, &error));
    EXPECT_EQ(error, GetParam().error);
}

// Offsets: magic 0-7, version 8-9, seed 10-13, name length 14, "dm1.vtm" 15-21, map size 22-25,
// hash 26-33, game type 34, players 35-36.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingRefuses,
    testing::Values(BadFile{"magic", 0, 'X', "not a recording"},
                    BadFile{"version", 8, 7, "version 7, this game plays version 2"},
                    BadFile{"olderVersion", 8, 1, "version 1, this game plays version 2"},
                    BadFile{"mapNameLength", 14, char(200), "cut short"},
                    BadFile{"mapNameSlash", 15, '/', "bad map name"},
                    BadFile{"gameType", 34, 3, "bad set-up"}, BadFile{"players", 35, 0, "bad set-up"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MouseCase {
    float at;
    bool read;
};

// The game turns every mouse position into a whole number: a position past the int range, in
// the set-up or in a frame, is refused; one a little off the screen is kept.
TEST(Recording, MousePositionsFarOffTheScreenAreRefused) {
    const MouseCase cases[] = {{-120.5f, true}, {1.0e6f, true},  {-1.0e6f, true},
                               {1.5e6f, false}, {3.0e9f, false}, {-1.0e30f, false}};
    for (const MouseCase& c : cases) {
        for (bool inFrame : {false, true}) {
            RecordingHeader header = sampleHeader();
            std::vector<RecordedFrame> frames = sampleFrames();
            if (inFrame)
                frames[2].mouse[1].y = c.at;
            else
                header.startMouseX = c.at;
            RecordingWriter writer(header);
            for (const RecordedFrame& f : frames) writer.addFrame(f);
            RecordingReader reader;
            std::string error;
            EXPECT_EQ(reader.open(writer.bytes(), &error), c.read) << c.at << " " << inFrame;
            if (!c.read) {
                EXPECT_EQ(error, inFrame ? "bad frame" : "bad set-up") << c.at;
            }
        }
    }
}

TEST(Recording, AFrameCountPastTheBytesIsRefusedUnread) {
    std::string bytes = sampleBytes();
    RecordingReader good;
    ASSERT_TRUE(good.open(bytes));
    // The frame count sits just before the first frame: claim four billion frames.
    std::size_t countAt = RecordingWriter(sampleHeader()).bytes().size() - 4;
    for (int i = 0; i < 4; ++i) bytes[countAt + std::size_t(i)] = char(0xff);
    RecordingReader reader;
    std::string error;
    EXPECT_FALSE(reader.open(bytes, &error));
    EXPECT_EQ(error, "cut short");
}

TEST(Recording, MapHashSeesEveryByte) {
    EXPECT_NE(mapHash("abc"), mapHash("abd"));
    EXPECT_NE(mapHash("abc"), mapHash("abc "));
    EXPECT_EQ(mapHash("abc"), mapHash(std::string("abc")));
}

}  // namespace
