/*
 * Checks the codec that turns network messages into bytes and back. everyKind supplies valid
 * messages, which must survive encode and decode unchanged and must be refused when cut short or
 * lengthened. The Hostile cases are byte strings written by hand with a ByteWriter, most of them
 * well formed except for one spoiled value, and decode must refuse each with an error text. The
 * last test covers the cleaning of chat lines and player names.
 */
#include "game/net/MessageCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/net/ByteWriter.h"

namespace {

using namespace MessageCodec;

// A person's record of every kind of input: held keys, key movements, aim, buttons, wheel, pad.
std::string someRecord() {
    RecordedPerson p;
    p.held[200] = p.held[57] = 0x80;
    p.keys = {{200, true}, {57, true}, {57, false}};
    // A half is exact in binary floating point, so the angle can be compared for equality after
    // the round trip.
    p.aimAngle = -12.5f;
    p.mouseButtons = 1;
    p.wheel = -2;
    p.padButtons = 0x4001;
    // The lowest 16-bit value, which has no positive counterpart and shows up a mistake in sign
    // handling.
    p.padAxes[3] = -32768;
    RecordedPersonEncoder encoder;
    std::string record;
    encoder.encode(p, record);
    return record;
}

// A frame with one event of each kind, join, leave and chat, and the input of two people: a full
// record and one of just two bytes.
NetFrame busyFrame() {
    NetFrame f;
    f.number = 47999;
    f.step = 1.0f;
    FrameEvent join;
    join.kind = FrameEvent::kJoin;
    join.peer = 3;
    // The highest soldier number that is accepted. The hostile join below uses 128, one more.
    join.soldier = 127;
    join.text = "Someone";
    join.keys = {1, 2, 3, 4, 65, 5, 12, 0, 0, 8, 66, 7};
    FrameEvent leave;
    leave.kind = FrameEvent::kLeave;
    leave.peer = 2;
    FrameEvent chat;
    chat.kind = FrameEvent::kChat;
    chat.peer = 1;
    // Format specifiers have to travel as plain text.
    chat.text = "hello %s %n";
    f.events = {join, leave, chat};
    f.inputs = {{0, someRecord()}, {3, std::string("\x08\x03", 2)}};
    return f;
}

Handshake someHandshake() {
    Handshake h;
    h.programVersion = "Vantors II test";
    h.recordingVersion = 2;
    h.mapName = "arena.vtm";
    h.mapSize = 4321;
    // All eight bytes differ, so a swapped or dropped byte changes the value. The all-ones
    // botFiles below does the same for a field cut to fewer than 64 bits.
    h.mapHash = 0x0123456789abcdefull;
    h.weaponTable = 1;
    h.graphicsTable = 2;
    h.soundTable = 3;
    h.lowerAnimation = 4;
    h.upperAnimation = 5;
    h.botFiles = ~0ull;
    return h;
}

// The samples shared by the round trip and the cutting test. A new message kind has to be added
// here to be covered by both. The ping appears with its flag off and on.
std::vector<NetMessage> everyKind() {
    Welcome welcome;
    welcome.peer = 15;
    welcome.setup = {0xdeadbeef, "towers.vtm", 2, 16, 50, 1, true, false, true};
    welcome.frames = {NetFrame{}, busyFrame()};
    // The two frames carry different steps, 0.5 and 1, so a step that slipped from one frame to
    // the next would be noticed.
    welcome.frames[0].step = 0.5f;
    JoinRequest join{someHandshake(), "Name With Gaps", {1, 2, 3, 4, 65, 5, 12, 0, 0, 8, 66, 7}};
    InputMessage input{someRecord()};
    return {someHandshake(),
            join,
            Refusal{"The host plays arena.vtm, which differs from yours."},
            welcome,
            input,
            busyFrame(),
            ChecksumMessage{80, ~0ull},
            ChatMessage{"gg"},
            NameMessage{"Renamed"},
            PingMessage{123456, false},
            PingMessage{7, true}};
}

TEST(MessageCodec, EveryKindReadsBackAsItWasWritten) {
    for (const NetMessage& m : everyKind()) {
        std::string error;
        std::optional<NetMessage> back = decode(encode(m), &error);
        // back is dereferenced on the next line, so a failed decode has to stop the test here.
        ASSERT_TRUE(back) << "kind " << m.index() << ": " << error;
        EXPECT_TRUE(*back == m) << "kind " << m.index();
    }
}

TEST(MessageCodec, AWelcomeMadeOfTheFramesAsSentIsTheWelcomeOfThoseFrames) {
    const MatchSetup setup{7, "arena.vtm", 1, 8, 30, 2, false, true, false};
    const std::vector<NetFrame> frames = {NetFrame{}, busyFrame(), NetFrame{}};
    std::string bodies;
    for (const NetFrame& f : frames) {
        bodies += frameBody(f);
        // A frame message is the kind byte followed by the frame's body. The body without that
        // byte is what a welcome holds.
        EXPECT_EQ(encode(f), char(kFrame) + frameBody(f));
    }
    // The bodies carry no count of their own, so the number of frames is passed beside them and
    // has to match: 3 here. This way a welcome can be made from bodies already encoded, without
    // encoding the frames again.
    EXPECT_EQ(welcomeBytes(4, setup, 3, bodies), encode(Welcome{4, setup, frames}));
}

TEST(MessageCodec, EveryCutOfAMessageIsRefused) {
    // A message cut anywhere must never read as a shorter message of the same kind.
    for (const NetMessage& m : everyKind()) {
        // n stops one short of the full size, since the whole message is valid. Each shorter
        // length is tried, including none at all.
        std::string bytes = encode(m);
        for (std::size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(decode(std::string_view(bytes).substr(0, n)))
                << "kind " << m.index() << " cut to " << n;
        // decode has to use up the input exactly, so even a single zero byte left over is an
        // error.
        EXPECT_FALSE(decode(bytes + '\0')) << "kind " << m.index() << " with a byte after its end";
    }
}

// what serves twice: it describes the case and, with its punctuation replaced, becomes the name of
// the test. It must therefore stay unique in the list.
struct Hostile {
    const char* what;
    std::string bytes;
};

// Lets a case write its bytes in place inside the list of values. Each call has a ByteWriter of
// its own, so nothing carries over between cases.
std::string build(const std::function<void(ByteWriter&)>& write) {
    ByteWriter w;
    write(w);
    return w.take();
}

// A frame's body up to its events, for the cases that spoil what follows.
void frameStart(ByteWriter& w) {
    // After the kind come the frame number and a flags byte. With flags 0 the events follow
    // directly; the cases that send flags 1 write a step as an f32 in between.
    w.u8(kFrame);
    w.count(1);
    w.u8(0);
}

// Writes a match setup in the order the decoder reads it. The cases below start from type 1, 6
// players, quality 2 and flags 0, and spoil one of these at a time.
void setupOf(ByteWriter& w, unsigned type, unsigned players, unsigned quality, unsigned flags) {
    w.u32(1);
    w.text("arena.vtm");
    w.u8(type);
    w.u16(players);
    w.u32(30);
    w.u8(quality);
    w.u8(flags);
}

class HostileMessage : public ::testing::TestWithParam<Hostile> {};

// A refusal must also leave an error text.
TEST_P(HostileMessage, IsRefusedWithoutReadingPastItsEnd) {
    std::string error;
    // The bytes are copied to a buffer of exactly their size, so the sanitizers catch any read
    // beyond them.
    std::unique_ptr<char[]> exact(new char[GetParam().bytes.size() + 1]);
    std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), exact.get());
    EXPECT_FALSE(decode(std::string_view(exact.get(), GetParam().bytes.size()), &error));
    EXPECT_FALSE(error.empty());
}

// To test a particular check, a case should be valid up to the spoiled value and complete after
// it. Otherwise another check may refuse it first and the test passes for the wrong reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileMessage,
    ::testing::Values(Hostile{"empty", ""}, Hostile{"kind 0", std::string(1, '\0')},
                      Hostile{"kind 12", "\x0c"}, Hostile{"kind 255", "\xff"},
                      Hostile{"input with more key movements than allowed", build([](ByteWriter& w) {
                                  w.u8(kInput);
                                  w.u8(2);
                                  // The loop below runs up to and including the limit, so all the
                                  // movements claimed are really there. The bytes suffice, and
                                  // just the limit can refuse them.
                                  w.count(NetProtocol::kMaxKeysPerInput + 1);
                                  for (std::size_t i = 0; i <= NetProtocol::kMaxKeysPerInput; ++i) {
                                      w.u8(57);
                                      w.u8(1);
                                  }
                              })},
                      Hostile{"input whose count claims more bytes than there are", build([](ByteWriter& w) {
                                  w.u8(kInput);
                                  w.u8(2);
                                  // A movement takes two bytes, the key and its state, so 40 of
                                  // them need 80 bytes and two follow.
                                  w.count(40);
                                  w.u8(1);
                                  w.u8(1);
                              })},
                      Hostile{"key movement neither up nor down", build([](ByteWriter& w) {
                                  w.u8(kInput);
                                  w.u8(2);
                                  w.count(1);
                                  w.u8(57);
                                  // The state of a key movement is 0 or 1; 2 is the first value
                                  // outside.
                                  w.u8(2);
                              })},
                      Hostile{"input of nothing", build([](ByteWriter& w) { w.u8(kInput); })},
                      Hostile{"input aimed past the steepest angle", build([](ByteWriter& w) {
                                  w.u8(kInput);
                                  w.u8(4);
                                  // 61 is an ordinary finite number, so a check for NaN alone
                                  // would let it through.
                                  w.f32(61);
                              })},
                      Hostile{"frame input whose record does not read", build([](ByteWriter& w) {
                                  // The frame around the record is well formed, so the frame has
                                  // to look inside the record instead of passing it on as it came.
                                  frameStart(w);
                                  w.count(0);
                                  w.count(1);
                                  w.u8(1);
                                  w.u8(0x80);
                              })},
                      Hostile{"count of six bytes", build([](ByteWriter& w) {
                                  w.u8(kChecksum);
                                  // Five bytes of 0x80 and a final 0 spell zero in six bytes. A
                                  // complete u64 follows, so the length of the count is the one
                                  // thing wrong.
                                  for (int i = 0; i < 5; ++i) w.u8(0x80);
                                  w.u8(0);
                                  w.u64(0);
                              })},
                      Hostile{"name with a control character", build([](ByteWriter& w) {
                                  w.u8(kName);
                                  w.text("Bad\nName");
                              })},
                      Hostile{"name longer than a player name", build([](ByteWriter& w) {
                                  w.u8(kName);
                                  // Fifteen letters, one more than the fourteen a name may have.
                                  w.text("ABCDEFGHIJKLMNO");
                              })},
                      Hostile{"chat longer than a chat line", build([](ByteWriter& w) {
                                  w.u8(kChat);
                                  w.text(std::string(NetProtocol::kMaxChatLength + 1, 'x'));
                              })},
                      Hostile{"text length past the end", build([](ByteWriter& w) {
                                  w.u8(kRefusal);
                                  // The length is written by hand and the letters with raw,
                                  // because text() would write the true length.
                                  w.u8(200);
                                  w.raw("short");
                              })},
                      Hostile{"frame step not a number", build([](ByteWriter& w) {
                                  w.u8(kFrame);
                                  w.count(1);
                                  w.u8(1);
                                  // NaN compares false with everything, so a test such as step <=
                                  // 0 would not catch it.
                                  w.f32(std::numeric_limits<float>::quiet_NaN());
                                  w.count(0);
                                  w.count(0);
                              })},
                      Hostile{"frame step of no time", build([](ByteWriter& w) {
                                  w.u8(kFrame);
                                  w.count(1);
                                  w.u8(1);
                                  // Zero is finite and passes a NaN check, so the step also has to
                                  // be tested for being above zero.
                                  w.f32(0);
                                  w.count(0);
                                  w.count(0);
                              })},
                      Hostile{"frame flags unknown", build([](ByteWriter& w) {
                                  w.u8(kFrame);
                                  w.count(1);
                                  w.u8(2);
                                  w.count(0);
                                  w.count(0);
                              })},
                      Hostile{"event of unknown kind", build([](ByteWriter& w) {
                                  frameStart(w);
                                  w.count(1);
                                  w.u8(9);
                                  w.u8(1);
                                  w.count(0);
                              })},
                      Hostile{"join of a soldier past the largest match", build([](ByteWriter& w) {
                                  frameStart(w);
                                  w.count(1);
                                  w.u8(FrameEvent::kJoin);
                                  w.u8(1);
                                  // Soldiers are numbered from 0, so 128 is the first number past
                                  // a match of 128 players.
                                  w.u16(128);
                                  w.text("Bob");
                                  for (int i = 0; i < 12; ++i) w.u8(1);
                                  w.count(0);
                              })},
                      Hostile{"join with a key number past the key table", build([](ByteWriter& w) {
                                  frameStart(w);
                                  w.count(1);
                                  w.u8(FrameEvent::kJoin);
                                  w.u8(1);
                                  w.u16(5);
                                  w.text("Bob");
                                  // Just the last of the twelve keys is out of range, so a check
                                  // that stopped early would miss it.
                                  for (int i = 0; i < 12; ++i) w.u8(i == 11 ? 77 : 1);
                                  w.count(0);
                              })},
                      Hostile{"more people in a frame than a match holds", build([](ByteWriter& w) {
                                  frameStart(w);
                                  w.count(0);
                                  w.count(NetProtocol::kMaxPeopleInFrame + 1);
                                  // Each person has a different number and a short record, so
                                  // neither a duplicate nor a bad record is the cause of the
                                  // refusal.
                                  for (std::size_t i = 0; i <= NetProtocol::kMaxPeopleInFrame; ++i) {
                                      w.u8(std::uint8_t(i));
                                      w.u8(8);
                                      w.u8(1);
                                  }
                              })},
                      Hostile{"welcome claiming four billion frames", build([](ByteWriter& w) {
                                  w.u8(kWelcome);
                                  w.u8(1);
                                  setupOf(w, 1, 6, 2, 0);
                                  // A decoder that reserved room for the claimed count would ask
                                  // for gigabytes before noticing that 40 bytes follow.
                                  w.count(0xffffffffu);
                                  w.raw(std::string(40, '\0'));
                              })},
                      Hostile{"welcome of no players", build([](ByteWriter& w) {
                                  w.u8(kWelcome);
                                  w.u8(1);
                                  setupOf(w, 1, 0, 2, 0);
                                  w.count(0);
                              })},
                      Hostile{"welcome of 129 players", build([](ByteWriter& w) {
                                  w.u8(kWelcome);
                                  w.u8(1);
                                  // One more than the 128 players of the largest match.
                                  setupOf(w, 1, 129, 2, 0);
                                  w.count(0);
                              })},
                      Hostile{"welcome of game type 3", build([](ByteWriter& w) {
                                  w.u8(kWelcome);
                                  w.u8(1);
                                  setupOf(w, 3, 6, 2, 0);
                                  w.count(0);
                              })},
                      Hostile{"welcome of graphics quality 3", build([](ByteWriter& w) {
                                  w.u8(kWelcome);
                                  w.u8(1);
                                  setupOf(w, 1, 6, 3, 0);
                                  w.count(0);
                              })},
                      Hostile{"welcome with unknown flags", build([](ByteWriter& w) {
                                  w.u8(kWelcome);
                                  w.u8(1);
                                  // The setup has three on/off settings, which fill the bits 1, 2
                                  // and 4. The value 8 is the first bit beyond them.
                                  setupOf(w, 1, 6, 2, 8);
                                  w.count(0);
                              })},
                      Hostile{"chat beyond the size of any message", build([](ByteWriter& w) {
                                  w.u8(kChat);
                                  w.text("hi");
                                  // The chat in front is valid, and the padding alone is as long
                                  // as the largest message, so the total exceeds the limit.
                                  w.raw(std::string(NetProtocol::kMaxMessageSize, 'x'));
                              })}),
    [](const ::testing::TestParamInfo<Hostile>& info) {
        // Test names in GoogleTest may hold only letters, digits and underscores, so "input of
        // nothing" becomes input_of_nothing. The cast is needed because isalnum is undefined for
        // negative char values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Characters outside printable ASCII are dropped, not replaced: "Tab\there" becomes "Tabhere", and
// of an accented word in UTF-8 just the plain t is left. A name is cut to 14 characters, so 17
// letters lose three, while chat has its own longer limit. When nothing printable remains, a name
// becomes "Player" and a chat line stays empty.
TEST(MessageCodec, ChatAndNamesKeepOnlyPrintableTextWithinTheirLimits) {
    struct Case {
        std::string in, chat, name;
    };
    const Case cases[] = {
        {"Bob", "Bob", "Bob"},
        {"", "", "Player"},
        {"\x01\x02\n", "", "Player"},
        {"Tab\there", "Tabhere", "Tabhere"},
        {"\xc3\xa9t\xc3\xa9", "t", "t"},
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMN"},
        {std::string(200, 'a'), std::string(NetProtocol::kMaxChatLength, 'a'), std::string(14, 'a')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cleanChat(c.in), c.chat) << c.in;
        EXPECT_EQ(cleanName(c.in), c.name) << c.in;
    }
}

}  // namespace
