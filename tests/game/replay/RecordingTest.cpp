/*
 * Checks that recorded game input survives the trip from writer to reader, and that damaged bytes
 * are turned down with the expected reason. sampleHeader and sampleFrames feed a RecordingWriter,
 * whose bytes go to RecordingReader::open; next then hands out the frames in order. open looks
 * through the frames as well as the set-up, so a fault in a late frame already shows there. The
 * refusal tests patch bytes of the sample or put hand-made frames behind the header of an empty
 * writer, so they depend on the exact layout. The last tests drive the per-person encoder and
 * decoder and the map hash directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/replay/ByteCursor.h"
#include "game/replay/RecordedPerson.h"
#include "game/replay/RecordingReader.h"
#include "game/replay/RecordingWriter.h"

namespace {

// The last of the six axes, so its bit in a record's axis mask is 1 << 5 = 0x20, a value the
// encoder test spells out in bytes.
constexpr std::size_t PadAxisForTest = 5;

// Fields left unset here, such as dynamicEffectsScaling and arcadeMode, are expected back as
// false, while the flags set to true show that a flag is not simply lost. The version is left at
// its default, which the network test expects to be 4.
RecordingHeader sampleHeader() {
    RecordingHeader h;
    h.seed = 0xdeadbeef;
    // The seven characters fix the offsets of what follows in the file. A name of another length
    // moves the game type and player count away from bytes 34 and 35, which the BadFile cases
    // overwrite.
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
    // A different key for each action, so keys stored in the wrong order or shifted by one would
    // show.
    for (int i = 0; i < RecordingFormat::kActionCount; ++i)
        h.keyOfAction[std::size_t(i)] = std::uint8_t(i + 1);
    h.startSpeed = 0.5f;
    h.startStep = 3.25f;
    h.startMouseX = 12;
    h.startMouseY = 34;
    return h;
}

// Frames with every kind of content, with repeated and changing steps and held keys, and a
// second person whose aim, mouse buttons, wheel and pad change.
std::vector<RecordedFrame> sampleFrames() {
    // Each later frame begins as a copy of the one before. Held keys, buttons and pad state
    // therefore carry over, while things that happen once (key events, mouse events, lines) have
    // to be cleared by hand.
    std::vector<RecordedFrame> frames(5);
    frames[0].persons.resize(1);
    frames[0].step = 1.0f;
    frames[0].persons[0].held[57] = 0x80;
    frames[0].persons[0].keys = {{57, true}};
    frames[1] = frames[0];
    frames[1].persons[0].keys.clear();
    // Person 1 stays at its defaults between two people with input, so the reader has to fill the
    // gap to give person 2 its right index.
    frames[1].persons.resize(3);
    // Taken after the resize, since growing the vector may move its elements and leave an earlier
    // reference dangling.
    RecordedPerson& second = frames[1].persons[2];
    second.aimAngle = -12.5f;
    second.mouseButtons = 1;
    second.wheel = -2;
    second.padButtons = 0x4001;
    // Both ends of the signed 16-bit range, to catch a lost sign or a wrong byte order.
    second.padAxes = {-32768, 32767, 0, 100, 0, 20000};
    frames[2] = frames[1];
    frames[2].step = 1.75f;
    frames[2].speedTarget = 0.25f;
    frames[2].persons[0].held[57] = 0;
    frames[2].persons[0].held[200] = 0x80;
    frames[2].persons[0].keys = {{57, false}, {200, true}};
    frames[2].mouse = {{1, true, 10.5f, 20.25f}, {1, false, 11, 21}};
    // Aim and wheel belong to one frame: a reader that kept them from frame 1 would fail here,
    // although the pad buttons from frame 1 must stay.
    frames[2].persons[2].aimAngle.reset();
    frames[2].persons[2].wheel = 0;
    frames[2].persons[2].padAxes[3] = -100;
    frames[3] = frames[2];
    frames[3].persons[0].keys.clear();
    frames[3].mouse.clear();
    // The empty line must come back as a line of its own, not vanish.
    frames[3].lines = {"addbot", ""};
    frames[3].persons[2].aimAngle = 60;
    frames[3].persons[2].mouseButtons = 3;
    frames[4] = frames[3];
    frames[4].lines.clear();
    // Losing the aim is the only change to this person, and a record has no way to say that, so
    // none is written. The reader must drop the aim by itself when a person has no record.
    frames[4].persons[2].aimAngle.reset();
    return frames;
}

// Returns void because ASSERT_EQ needs it. A failed ASSERT leaves only this helper and the caller
// goes on, but it does keep the loop below from indexing past a shorter key list.
void expectSamePerson(const RecordedPerson& got, const RecordedPerson& want, const std::string& where) {
    EXPECT_EQ(got.held, want.held) << where;
    ASSERT_EQ(got.keys.size(), want.keys.size()) << where;
    for (std::size_t i = 0; i < want.keys.size(); ++i) {
        EXPECT_EQ(got.keys[i].scanCode, want.keys[i].scanCode) << where;
        EXPECT_EQ(got.keys[i].down, want.keys[i].down) << where;
    }
    EXPECT_EQ(got.aimAngle, want.aimAngle) << where;
    EXPECT_EQ(got.mouseButtons, want.mouseButtons) << where;
    EXPECT_EQ(got.wheel, want.wheel) << where;
    EXPECT_EQ(got.padButtons, want.padButtons) << where;
    EXPECT_EQ(got.padAxes, want.padAxes) << where;
}

// Builds the same bytes on each call, so a test can change its own copy and know that its change
// is the only difference.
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
    // One frame object is reused for the whole loop, so events left over from the frame before
    // would make the comparison fail.
    RecordedFrame got;
    for (const RecordedFrame& want : frames) {
        ASSERT_TRUE(reader.next(got));
        EXPECT_EQ(got.step, want.step);
        EXPECT_EQ(got.speedTarget, want.speedTarget);
        ASSERT_EQ(got.persons.size(), want.persons.size());
        for (std::size_t p = 0; p < want.persons.size(); ++p)
            expectSamePerson(got.persons[p], want.persons[p], "person " + std::to_string(p));
        ASSERT_EQ(got.mouse.size(), want.mouse.size());
        for (std::size_t i = 0; i < want.mouse.size(); ++i) {
            EXPECT_EQ(got.mouse[i].button, want.mouse[i].button);
            EXPECT_EQ(got.mouse[i].down, want.mouse[i].down);
            EXPECT_EQ(got.mouse[i].x, want.mouse[i].x);
            EXPECT_EQ(got.mouse[i].y, want.mouse[i].y);
        }
        EXPECT_EQ(got.lines, want.lines);
    }
    // Past the last frame, next reports false and finished turns true.
    EXPECT_FALSE(reader.next(got));
    EXPECT_TRUE(reader.finished());
}

// The first frame may have to store its step, so the size is taken after it. The second repeats it
// with nothing new and costs just its flags byte.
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
        // The first 8 bytes are the magic: with fewer the file cannot be recognised at all, and
        // from 8 on it is a recording that ends too soon.
        EXPECT_EQ(error, size < 8 ? "not a recording" : "cut short") << size;
    }
    RecordingReader reader;
    std::string error;
    EXPECT_FALSE(reader.open(bytes.substr(0, bytes.size() - 1), &error));
    EXPECT_EQ(error, "cut short");
    // The same reader and error string are used again after a refusal. The exact match below shows
    // that the new reason replaces the old one instead of being added to it.
    EXPECT_FALSE(reader.open(bytes + "x", &error));
    EXPECT_EQ(error, "bytes after the last frame");
}

// One changed byte of the sample and the reason it must give. The low byte of a number comes
// first, so 7 at offset 8 makes version 7, and 0 at offset 35 turns 32 players into 0.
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
                    BadFile{"version", 8, 7, "version 7, this game plays versions 2 to 4"},
                    BadFile{"olderVersion", 8, 1, "version 1, this game plays versions 2 to 4"},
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
    // The limit is much tighter than the int range: 1.0e6 is still read, 1.5e6 is not, though both
    // would fit an int. The negative side is held to a limit as well.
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
            // The writer stores the position as given; the refusal comes from the reader alone.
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

// An empty writer's bytes are the set-up followed by a four-byte frame count, so the count starts
// 4 bytes before their end, and at the same place in the full sample. A frame takes at least one
// byte, so a count of 4294967295 cannot fit what is left.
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

// A recording of version 2 carried the player's keys in the frame itself: they come back as
// person 0's, without aim, mouse buttons or pad.
TEST(Recording, AVersionTwoRecordingReadsItsKeysAsThePlayers) {
    RecordingHeader header = sampleHeader();
    // The writer is used only for the set-up here; the frames below are put together by hand in
    // the old layout.
    header.version = 2;
    std::string bytes = RecordingWriter(header).bytes();
    // Drops the empty writer's frame count of 0 so that a count of 2 can take its place.
    bytes.resize(bytes.size() - 4);
    bytewrite::u32(bytes, 2);
    // Step, target, held Space, Space going down; then Space released with no event.
    bytewrite::u8(bytes, 1 | 2 | 4 | 8);
    bytewrite::f32(bytes, 1.5f);
    bytewrite::f32(bytes, 1.0f);
    // One held change (key 0x39), then one key event (key 0x39, down = 1). The length is given
    // explicitly, as for the other byte strings here.
    bytes += std::string("\x01\x39\x01\x39\x01", 5);
    // Flag 4 alone: one held change naming 0x39 again. A change flips the key, so the second
    // mention releases it, and without flag 8 there is no key event.
    bytes += std::string("\x04\x01\x39", 3);
    RecordingReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(bytes, &error)) << error;
    EXPECT_EQ(reader.header().version, 2);
    RecordedFrame frame;
    ASSERT_TRUE(reader.next(frame));
    ASSERT_EQ(frame.persons.size(), 1u);
    EXPECT_EQ(frame.step, 1.5f);
    EXPECT_EQ(frame.persons[0].held[0x39], 0x80);
    ASSERT_EQ(frame.persons[0].keys.size(), 1u);
    EXPECT_TRUE(frame.persons[0].keys[0].down);
    EXPECT_FALSE(frame.persons[0].aimAngle);
    ASSERT_TRUE(reader.next(frame));
    EXPECT_EQ(frame.persons[0].held[0x39], 0);
    EXPECT_TRUE(frame.persons[0].keys.empty());
}

// The first byte of frame holds the flags and the rest is what follows the step and target. The
// test adds flags 1 and 2 to that byte and writes the two floats in between, so a case lists only
// the part with its fault.
struct BadFrame {
    const char* name;
    std::string frame;  // the bytes of a first frame, after its step and target
    bool network = false;
};

class RecordingRefusesFrame : public testing::TestWithParam<BadFrame> {};

// One frame of people's records or a network match's events, each one fault (the sample's 32
// players).
TEST_P(RecordingRefusesFrame, AsABadFrame) {
    RecordingHeader header = sampleHeader();
    header.network = GetParam().network;
    std::string bytes = RecordingWriter(header).bytes();
    bytes.resize(bytes.size() - 4);
    bytewrite::u32(bytes, 1);
    const std::string& body = GetParam().frame;
    // Going through uint8_t keeps a flags byte such as 0x80 at 128 where char is signed; converted
    // directly it would be sign-extended.
    bytewrite::u8(bytes, unsigned(std::uint8_t(body[0])) | 1 | 2);
    bytewrite::f32(bytes, 1.0f);
    bytewrite::f32(bytes, 1.0f);
    bytes += body.substr(1);
    RecordingReader reader;
    std::string error;
    EXPECT_FALSE(reader.open(bytes, &error));
    EXPECT_EQ(error, "bad frame");
}

// Flag 0x40 brings a count of people, then for each a number, record flags and values: 40 01 20 08
// 01 is one person, number 32, mouse buttons 1, refused because 32 players are numbered 0 to 31.
// Flag 0x80 brings a count of events, each with a kind and a peer. Lengths are passed because a
// plain literal would end at its first zero byte. The "A" stands in a literal of its own since
// \x01A would be read as one hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingRefusesFrame,
    testing::Values(BadFrame{"version2HeldKeys", std::string("\x04\x01\x39", 3)},
                    BadFrame{"unknownFlag", std::string("\x80", 1)},
                    BadFrame{"noPeople", std::string("\x40\x00", 2)},
                    BadFrame{"personPastThePlayers", std::string("\x40\x01\x20\x08\x01", 5)},
                    BadFrame{"peopleNotRising", std::string("\x40\x02\x01\x08\x01\x01\x08\x01", 8)},
                    BadFrame{"emptyRecord", std::string("\x40\x01\x00\x00\x00", 5)},
                    BadFrame{"recordFlag128", std::string("\x40\x01\x00\x80\x00", 5)},
                    BadFrame{"aimPast60", std::string("\x40\x01\x00\x04\x00\x00\x78\x42", 8)},
                    BadFrame{"aimNaN", std::string("\x40\x01\x00\x04\x00\x00\xc0\x7f", 8)},
                    BadFrame{"mouseButton4", std::string("\x40\x01\x00\x08\x04", 5)},
                    BadFrame{"wheelZero", std::string("\x40\x01\x00\x10\x00", 5)},
                    BadFrame{"wheelMinus128", std::string("\x40\x01\x00\x10\x80", 5)},
                    BadFrame{"padButton15", std::string("\x40\x01\x00\x20\x00\x80", 6)},
                    BadFrame{"padAxisMask", std::string("\x40\x01\x00\x40\x40\x00\x00", 7)},
                    BadFrame{"keyEventDown2", std::string("\x40\x01\x00\x02\x01\x39\x02", 7)},
                    BadFrame{"eventsOutsideANetworkMatch", std::string("\x80\x01\x02\x01", 4)},
                    BadFrame{"noEvents", std::string("\x80\x00", 2), true},
                    BadFrame{"eventOfKind5", std::string("\x80\x01\x05\x01", 4), true},
                    BadFrame{"moreEventsThanAFrameHolds",
                             "\x80\x41" +
                                 [] {
                                     std::string leaves;
                                     // Each leave is two bytes, kind 2 and peer 1. There are 65 of
                                     // them to match the count byte 0x41, so the number of events
                                     // is the only fault.
                                     for (int i = 0; i < 65; ++i) leaves += std::string("\x02\x01", 2);
                                     return leaves;
                                 }(),
                             true},
                    BadFrame{"joinOfASoldierPastThePlayers",
                             std::string("\x80\x01\x01\x01\x20\x00\x01"
                                         "A") +
                                 std::string(12, '\x01'),
                             true},
                    BadFrame{"joinWithAKeyPastTheKeyTable",
                             std::string("\x80\x01\x01\x01\x05\x00\x01"
                                         "A") +
                                 std::string(12, '\x4d'),
                             true},
                    BadFrame{"chatWithAControlCharacter", std::string("\x80\x01\x04\x01\x02h\n", 7), true},
                    BadFrame{"chatPastItsLength", "\x80\x01\x04\x01\x79" + std::string(121, 'x'), true},
                    BadFrame{"renamePastANamesLength", "\x80\x01\x03\x01\x0f" + std::string(15, 'x'), true}),
    [](const auto& info) { return std::string(info.param.name); });

// A network match: its people by peer number (past the player count too) and their events, in
// version 4; the same file marked version 3 is refused.
TEST(Recording, ANetworkMatchKeepsItsPeersAndTheirEvents) {
    RecordingHeader header = sampleHeader();
    header.network = true;
    header.players = 8;
    // Far above the 8 players: in a network match people are indexed by peer number, and only the
    // soldier in a join has to lie below the player count.
    header.ownPeer = 200;
    std::vector<RecordedFrame> frames = sampleFrames();
    RecordedEvent join;
    join.kind = RecordedEvent::kJoin;
    join.peer = 200;
    join.soldier = 7;
    join.text = "Ann";
    // 76 is accepted as a key here, while the refused join above uses 0x4d = 77.
    join.keys = {1, 2, 3, 4, 65, 5, 12, 0, 0, 8, 66, 76};
    // The percent signs must come back as plain text, untouched by any formatting.
    RecordedEvent chat{RecordedEvent::kChat, 200, 0, "gg %s %n", {}};
    RecordedEvent rename{RecordedEvent::kRename, 200, 0, "Annie", {}};
    // A leave stores only its kind and peer, so the other fields have to come back empty for the
    // comparison to hold.
    RecordedEvent leave{RecordedEvent::kLeave, 200, 0, "", {}};
    frames[1].events = {join};
    frames[1].persons.resize(201);
    frames[1].persons[200].held[30] = 0x80;
    // Replaces the sample's changes for this frame. Frames 3 and 4 keep their three people, so
    // nothing more is written for peer 200 after frame 1.
    frames[2].persons = frames[1].persons;
    frames[2].events = {chat, rename};
    frames[4].events = {leave};
    RecordingWriter writer(header);
    for (const RecordedFrame& f : frames) writer.addFrame(f);
    std::string bytes = writer.bytes();
    RecordingReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(bytes, &error)) << error;
    EXPECT_EQ(reader.header().version, 4);
    EXPECT_TRUE(reader.header().network);
    EXPECT_EQ(reader.header().ownPeer, 200);
    RecordedFrame got;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(reader.next(got));
        EXPECT_EQ(got.events, frames[i].events) << i;
        // A person keeps its state until its next record.
        EXPECT_EQ(got.persons.size(), i == 0 ? 1u : 201u) << i;
        // The key stays held to the end, even in frame 4, which carries the peer's leave event:
        // the event does not clear the person's state.
        if (i > 0) {
            EXPECT_EQ(got.persons[200].held[30], 0x80) << i;
        }
    }
    // Lowers the version from 4 to 3 and leaves the network mark in place, a pair the reader
    // refuses as part of the set-up.
    bytes[8] = 3;
    EXPECT_FALSE(reader.open(bytes, &error));
    EXPECT_EQ(error, "bad set-up");
}

// The encoder remembers what it last wrote, and encode returns false without output when nothing
// differs. A decoder must therefore start from the same state as the encoder and see the records
// in the same order.
TEST(RecordedPersonTest, OnlyWhatChangedIsWrittenAndAQuietFrameHasNoRecord) {
    RecordedPersonEncoder encoder;
    std::string out;
    RecordedPerson input;
    EXPECT_FALSE(encoder.encode(input, out));
    EXPECT_TRUE(out.empty());
    input.padAxes[PadAxisForTest] = 20000;
    input.mouseButtons = 2;
    ASSERT_TRUE(encoder.encode(input, out));
    // Record flags 0x48 are 0x08 for mouse buttons and 0x40 for pad axes. Then come buttons 2,
    // axis mask 0x20 for axis 5, and 20000 = 0x4e20 with its low byte first.
    EXPECT_EQ(out, std::string("\x48\x02\x20\x20\x4e", 5));  // buttons, then one axis
    out.clear();
    EXPECT_FALSE(encoder.encode(input, out)) << "held, but nothing new";
    input.aimAngle = 75;  // held to the range a reader takes
    ASSERT_TRUE(encoder.encode(input, out));
    RecordedPersonDecoder decoder;
    // The first record was cleared from out, so its result is set by hand; the record decoded
    // below carries only the aim.
    decoder.input().padAxes[PadAxisForTest] = 20000;
    decoder.input().mouseButtons = 2;
    std::size_t at = 0;
    ASSERT_TRUE(decoder.decode(out, at));
    // decode moves the position past the record it read, which lets several records follow one
    // another.
    EXPECT_EQ(at, out.size());
    EXPECT_EQ(decoder.input().aimAngle, 60.0f);
    EXPECT_EQ(decoder.input().mouseButtons, 2);
    // Stands for a frame in which this person has no record: the aim lasts one frame and goes,
    // while the pad keeps its state.
    decoder.quietFrame();
    EXPECT_FALSE(decoder.input().aimAngle);
    EXPECT_EQ(decoder.input().padAxes[PadAxisForTest], 20000) << "the pad stays as it was";
}

TEST(Recording, MapHashSeesEveryByte) {
    EXPECT_NE(mapHash("abc"), mapHash("abd"));
    EXPECT_NE(mapHash("abc"), mapHash("abc "));
    // Equal text from a different buffer gives the same hash, so only the characters count.
    EXPECT_EQ(mapHash("abc"), mapHash(std::string("abc")));
}

}  // namespace
