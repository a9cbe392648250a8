// Records matches with the game program itself and plays them back headless, from a copy of
// the runnable folder so runs never share files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "game/replay/ByteCursor.h"
#include "game/replay/RecordingReader.h"
#include "game/replay/RecordingWriter.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Keys by frame for the recorded player: held fire, jumps and jets, moving and aiming, in a
// pattern that never repeats exactly, and a weapon change.
std::string variedScript() {
    const char* keys[] = {"Space",      "Numpad0", "Numpad1",   "LeftArrow",
                          "RightArrow", "UpArrow", "DownArrow", "RightAlt"};
    std::string script;
    unsigned state = 12345;
    int frame = 3;
    while (frame < 1100) {
        state = state * 1103515245u + 12345u;
        const char* key = keys[(state >> 16) % 8];
        int held = 3 + int((state >> 8) % 57);
        script += std::to_string(frame) + " down " + key + "\n";
        script += std::to_string(frame + held) + " up " + key + "\n";
        frame += 1 + int((state >> 4) % 23);
    }
    script += "500 down RightControl\n501 up RightControl\n";
    return script;
}

struct ReplayRun : testing::Test {
    TempDir dir;

    void SetUp() override {
        ASSERT_TRUE(copyGameInto(dir.path()));
        // The script plays on the classic keys (fire on Space, jump and jet on the numpad), not
        // on whichever layout the game ships with.
        writeFile(dir.file("Data/binds.cfg"),
                  "AimUp=UpArrow\nAimDown=DownArrow\nMoveLeft=LeftArrow\nMoveRight=RightArrow\n"
                  "Jump=Numpad0\nFirePrimary=Space\nFireSecondary=RightAlt\nNextWeapon=Numpad3\n"
                  "PrevWeapon=Numpad2\nJet=Numpad1\nDropJetpack=Enter\n");
        writeFile(dir.file("keys.txt"), variedScript());
    }

    // Runs the program headless from another folder; returns the exit status.
    int run(const std::string& args) {
        std::string command = "cd / && timeout 120 '" + dir.file("vantors2") + "' --headless " + args +
                              " >'" + dir.file("out.txt") + "' 2>&1";
        return runCommand(command);
    }
    // A recorded match: a varying frame step, a seed, the scripted player and others.
    int record(const std::string& map, const std::string& more, const std::string& report) {
        return run("--fixed-step 1,2.5,0.5,1.75,0.9 --seed 77 --frames 1200 --map " + map +
                   " --input-script '" + dir.file("keys.txt") + "' --report '" + dir.file(report) + "' " +
                   more);
    }
    std::string out() const { return readFile(dir.file("out.txt")); }
    bool logHas(const std::string& line) const {
        return ("\n" + readFile(dir.file("Log.txt"))).find("\n" + line + "\n") != std::string::npos;
    }
};

struct MatchCase {
    const char* name;
    const char* map;
    const char* more;
    // The recorded player's preferences: name "Ann", low detail, bot chat on. The replays run
    // with the default preferences, so the recording must bring its own.
    bool ownPreferences = false;
};

class ReplayOfAMatch : public ReplayRun, public testing::WithParamInterface<MatchCase> {};

TEST_P(ReplayOfAMatch, PlaysBackToTheSameReportEveryTime) {
    if (GetParam().ownPreferences) {
        std::string prefs(36, '\0');
        prefs.replace(0, 3, "Ann");
        prefs[24] = 0;  // graphics quality low
        prefs[31] = 1;  // bot chat
        writeFile(dir.file("Data/Prefs.dat"), prefs);
    }
    ASSERT_EQ(record(GetParam().map, GetParam().more, "recorded.json"), 0) << out();
    fs::remove(dir.file("Data/Prefs.dat"));
    ASSERT_TRUE(fs::exists(dir.file("Demos/last.vtd")));
    EXPECT_EQ(readFile(dir.file("Demos/Demo0.vtd")), readFile(dir.file("Demos/last.vtd")));
    // A match without network people is written as version 3, which holds it alike.
    EXPECT_EQ(readFile(dir.file("Demos/last.vtd")).substr(8, 2), std::string(1, '\x03') + '\0');
    const std::string recorded = readFile(dir.file("recorded.json"));
    ASSERT_NE(recorded.find("\"frames\": 1200,"), std::string::npos) << recorded;
    if (GetParam().ownPreferences) {
        EXPECT_NE(recorded.find("\"name\": \"Ann\""), std::string::npos) << recorded;
    }

    for (const char* replay : {"first.json", "second.json"}) {
        ASSERT_EQ(run("--replay '" + dir.file("Demos/last.vtd") + "' --report '" + dir.file(replay) + "'"), 0)
            << out();
        EXPECT_EQ(readFile(dir.file(replay)), recorded) << replay;
    }
    // Playing back records nothing, and the viewer's own preferences are the ones written.
    EXPECT_FALSE(fs::exists(dir.file("Demos/Demo1.vtd")));
    EXPECT_EQ(readFile(dir.file("Data/Prefs.dat")).substr(0, 7), std::string("Player\0", 7));
    EXPECT_TRUE(logHas("Playing back " + dir.file("Demos/last.vtd") + "."));
}

INSTANTIATE_TEST_SUITE_P(Matches, ReplayOfAMatch,
                         testing::Values(MatchCase{"FreeForAll", "arena", "--players 6"},
                                         MatchCase{"Team", "towers", "--players 8 --team"},
                                         MatchCase{"ThirtyTwoBots", "arena", "--players 33"},
                                         MatchCase{"BotChatAndOwnPreferences", "towers", "--players 12",
                                                   true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplayRun, EachMatchGetsTheNextNumberAndRecordNamesTheFile) {
    ASSERT_EQ(record("arena", "--players 2", "a.json"), 0) << out();
    ASSERT_EQ(record("arena", "--players 2 --seed 5", "b.json"), 0) << out();
    EXPECT_TRUE(fs::exists(dir.file("Demos/Demo0.vtd")));
    EXPECT_EQ(readFile(dir.file("Demos/Demo1.vtd")), readFile(dir.file("Demos/last.vtd")));
    EXPECT_NE(readFile(dir.file("Demos/Demo0.vtd")), readFile(dir.file("Demos/Demo1.vtd")));

    const std::string before = readFile(dir.file("Demos/last.vtd"));
    ASSERT_EQ(record("arena", "--players 2 --seed 6 --record '" + dir.file("mine.vtd") + "'", "c.json"), 0)
        << out();
    ASSERT_TRUE(fs::exists(dir.file("mine.vtd")));
    EXPECT_FALSE(fs::exists(dir.file("Demos/Demo2.vtd")));
    EXPECT_EQ(readFile(dir.file("Demos/last.vtd")), before);
    ASSERT_EQ(run("--replay '" + dir.file("mine.vtd") + "' --report '" + dir.file("d.json") + "'"), 0)
        << out();
    EXPECT_EQ(readFile(dir.file("d.json")), readFile(dir.file("c.json")));
}

// The recording in the older format of version 2: the same frames, the player's keys in the frame
// itself, none of the newer controls.
std::string asVersion2(const std::string& bytes) {
    RecordingReader reader;
    if (!reader.open(bytes)) return {};
    RecordingHeader header = reader.header();
    header.version = 2;
    std::string out = RecordingWriter(header).bytes();
    out.resize(out.size() - 4);
    bytewrite::u32(out, reader.frameCount());
    RecordedFrame frame;
    float step = 0, target = 0;
    std::array<std::uint8_t, 256> held{};
    bool first = true;
    while (reader.next(frame)) {
        const RecordedPerson& player = frame.persons.at(0);
        std::string body;
        unsigned flags = 0;
        if (first || frame.step != step) {
            flags |= 1;
            bytewrite::f32(body, frame.step);
        }
        if (first || frame.speedTarget != target) {
            flags |= 2;
            bytewrite::f32(body, frame.speedTarget);
        }
        std::string changed;
        for (std::size_t scan = 0; scan < 256; ++scan)
            if (player.held[scan] != held[scan]) changed += char(scan);
        if (!changed.empty()) {
            flags |= 4;
            bytewrite::count(body, changed.size());
            body += changed;
        }
        if (!player.keys.empty()) {
            flags |= 8;
            bytewrite::count(body, player.keys.size());
            for (const RecordedKey& key : player.keys) {
                bytewrite::u8(body, key.scanCode);
                bytewrite::u8(body, key.down ? 1 : 0);
            }
        }
        if (!frame.mouse.empty() || !frame.lines.empty() || player.mouseButtons || player.padButtons)
            return {};
        bytewrite::u8(out, flags);
        out += body;
        step = frame.step;
        target = frame.speedTarget;
        held = player.held;
        first = false;
    }
    return out;
}

// A match played on the keyboard alone, recorded in the older format, still plays back the same.
TEST_F(ReplayRun, ARecordingOfTheOlderVersionStillPlays) {
    ASSERT_EQ(record("arena", "--players 4", "recorded.json"), 0) << out();
    const std::string older = asVersion2(readFile(dir.file("Demos/last.vtd")));
    ASSERT_FALSE(older.empty());
    ASSERT_EQ(older[8], 2);
    writeFile(dir.file("older.vtd"), older);
    ASSERT_EQ(run("--replay '" + dir.file("older.vtd") + "' --report '" + dir.file("older.json") + "'"), 0)
        << out();
    EXPECT_EQ(readFile(dir.file("older.json")), readFile(dir.file("recorded.json")));
}

// A match started from the map-select screen with the frag limit lowered to 5 and 32 players
// ends on that limit; its playback must end there too, not run on to the default limit.
TEST_F(ReplayRun, AMenuStartedMatchPlaysBackWithItsFragLimit) {
    std::string script;
    int frame = 2;
    auto tap = [&](const char* key, int times = 1) {
        for (int i = 0; i < times; ++i, frame += 2)
            script += std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 1) + " up " +
                      key + "\n";
    };
    tap("Enter");         // free-for-all: the map-select screen
    tap("RightArrow");    // the frag limit's column
    tap("DownArrow", 5);  // 30 down to 5
    tap("LeftArrow", 2);  // the players' column
    tap("UpArrow", 28);   // 4 up to 32
    tap("RightArrow");    // the map list
    tap("Enter");         // starts the match
    writeFile(dir.file("menu.txt"), script);
    ASSERT_EQ(run("--fixed-step 2.5 --seed 3 --frames 2500 --input-script '" + dir.file("menu.txt") +
                  "' --report '" + dir.file("recorded.json") + "'"),
              0)
        << out();
    const std::string recorded = readFile(dir.file("recorded.json"));
    ASSERT_NE(recorded.find("\"endScreenReached\": true"), std::string::npos) << recorded;
    ASSERT_NE(recorded.find("\"score\": 5,"), std::string::npos) << recorded;
    ASSERT_EQ(run("--replay '" + dir.file("Demos/last.vtd") + "' --report '" + dir.file("replay.json") + "'"),
              0)
        << out();
    EXPECT_EQ(readFile(dir.file("replay.json")), recorded);
}

struct Refusal {
    const char* name;
    // Spoils the recording or its map in the run folder.
    void (*spoil)(const TempDir& dir);
    const char* reason;
};

class ReplayRefuses : public ReplayRun, public testing::WithParamInterface<Refusal> {};

TEST_P(ReplayRefuses, WithAClearLineAndNoMatch) {
    ASSERT_EQ(record("arena", "--players 3", "recorded.json"), 0) << out();
    GetParam().spoil(dir);
    EXPECT_EQ(run("--replay '" + dir.file("Demos/last.vtd") + "' --report '" + dir.file("r.json") + "'"), 1);
    const std::string line =
        "Cannot play back \"" + dir.file("Demos/last.vtd") + "\": " + GetParam().reason + ".";
    EXPECT_EQ(out(), "vantors2: " + line + "\n");
    EXPECT_TRUE(logHas(line)) << readFile(dir.file("Log.txt"));
    const std::string report = readFile(dir.file("r.json"));
    EXPECT_NE(report.find("\"match\": false"), std::string::npos) << report;
    std::string quoted;
    for (char c : line) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    EXPECT_NE(report.find(quoted), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayRefuses,
    testing::Values(Refusal{"ChangedMap",
                            [](const TempDir& d) {
                                std::string map = readFile(d.file("Data/Maps/arena.vtm"));
                                map[map.size() / 2] ^= 1;
                                writeFile(d.file("Data/Maps/arena.vtm"), map);
                            },
                            "its map arena.vtm has changed since it was recorded"},
                    Refusal{"MissingMap", [](const TempDir& d) { fs::remove(d.file("Data/Maps/arena.vtm")); },
                            "its map arena.vtm is missing (No such file or directory)"},
                    Refusal{"Truncated",
                            [](const TempDir& d) {
                                std::string bytes = readFile(d.file("Demos/last.vtd"));
                                writeFile(d.file("Demos/last.vtd"), bytes.substr(0, bytes.size() - 3));
                            },
                            "cut short"},
                    Refusal{"OtherVersion",
                            [](const TempDir& d) {
                                std::string bytes = readFile(d.file("Demos/last.vtd"));
                                bytes[8] = 1;  // a recording of an older game
                                writeFile(d.file("Demos/last.vtd"), bytes);
                            },
                            "version 1, this game plays versions 2 to 4"},
                    Refusal{"NotARecording",
                            [](const TempDir& d) { writeFile(d.file("Demos/last.vtd"), "hello"); },
                            "not a recording"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplayRun, TheConsolePlaysARecordingOfDemosByName) {
    ASSERT_EQ(record("arena", "--players 4", "recorded.json"), 0) << out();
    ASSERT_EQ(run("--exec 'help; replay Demo0' --frames 100000 --report '" + dir.file("r.json") + "'"), 0)
        << out();
    const std::string report = readFile(dir.file("r.json"));
    EXPECT_NE(report.find("replay NAME - plays back Demos/NAME.vtd"), std::string::npos);
    // The same match to its end; the console has the lines typed before it.
    const std::string recorded = readFile(dir.file("recorded.json"));
    auto soldiers = [](const std::string& r) { return r.substr(0, r.find("\"console\"")); };
    EXPECT_EQ(soldiers(report), soldiers(recorded));
    ASSERT_EQ(
        run("--exec 'replay ../Data/Prefs; replay nothing' --frames 3 --report '" + dir.file("r.json") + "'"),
        0);
    const std::string refused = readFile(dir.file("r.json"));
    EXPECT_NE(refused.find("Give the name of a recording in Demos/, not a path."), std::string::npos)
        << refused;
    EXPECT_NE(refused.find("Cannot play back \\\"Demos/nothing.vtd\\\""), std::string::npos) << refused;
}

}  // namespace
