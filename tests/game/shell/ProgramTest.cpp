// Runs the game program itself: under a private X server with software GL for the window,
// and headless, from a copy of the runnable folder so runs never share files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/ProgramValues.h"
#include "tests/support/TestPaths.h"
#include "tests/support/XvfbEnvironment.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest owns the environment and sets it up before the first test. The variable exists only
// so that the registration runs during static initialization, before the tests are started.
const auto* xvfb = testing::AddGlobalTestEnvironment(new XvfbEnvironment);

// Creates an empty file and hands back its path, so that the call can stand directly in an
// argument.
std::string writeFileAndReturn(const std::string& path) {
    writeFile(path, "");
    return path;
}

// GoogleTest builds a new fixture for each test, so each has its own copy of the game. Several
// runs inside one test share that copy: out.txt and the log then describe the latest run only,
// while reports stay apart through their file names.
struct ProgramRun : testing::Test {
    TempDir dir;

    void SetUp() override { ASSERT_TRUE(copyGameInto(dir.path())); }

    // Runs the program from another folder (it must find its own); returns the exit status.
    // A search path, when given, is the program's PATH.
    int run(const std::string& args, const std::string& searchPath = "") {
        // Sound goes to a file through SDL's disk driver, so no audio device is needed. The PATH
        // is set by env after timeout has been found, so a folder without system tools affects the
        // program alone. Paths stand in single quotes and must not contain one.
        std::string command = "cd / && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + dir.file("audio.raw") +
                              "' timeout 60 " + (searchPath.empty() ? "" : "env PATH='" + searchPath + "' ") +
                              "'" + dir.file("vantors2") + "' " + args + " >'" + dir.file("out.txt") +
                              "' 2>&1";
        return runCommand(command);
    }

    // Splits the log into its finished lines, without their newlines. Text after the last newline
    // is left out.
    std::vector<std::string> log() const {
        std::vector<std::string> lines;
        std::string text = readFile(dir.file("Log.txt"));
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // The position of the first line that equals the given one as a whole, or -1 when there is
    // none.
    int lineIndex(const std::vector<std::string>& lines, const std::string& line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : int(it - lines.begin());
    }

    // Checks the log of the latest run: subsystems shut down in the reverse order of their start,
    // with OpenGL, when used, as the outermost pair.
    void expectStartAndShutdownOrder(bool withOpenGL) {
        auto lines = log();
        std::vector<std::string> order = {"Initializing DirectInput...", "Initializing DirectSound...",
                                          "Shutting down DirectSound...", "Shutting down DirectInput..."};
        if (withOpenGL) {
            order.insert(order.begin(), "Initializing OpenGL...");
            order.push_back("Shutting down OpenGL...");
        }
        // Starting at -1 makes a missing first line fail too, since lineIndex gives -1 for it and
        // the comparison is strict.
        int previous = -1;
        for (const std::string& line : order) {
            int at = lineIndex(lines, line);
            EXPECT_GT(at, previous) << line << "\n" << readFile(dir.file("Log.txt"));
            previous = at;
        }
        // Nothing may be logged after the last shutdown line, so a run that reports something
        // later needs its own check.
        EXPECT_EQ(lines.empty() ? "" : lines.back(), order.back());
        EXPECT_EQ(lineIndex(lines, "FATAL ERROR: Unable to set display mode."), -1);
        EXPECT_EQ(readFile(dir.file("prelog.txt")), "------------1\n2\n3\n");
        EXPECT_EQ(readFile(dir.file("Data/Prefs.dat")).size(), 36u);
    }
};

TEST_F(ProgramRun, WindowedRunShutsDownInOrderAndPlaysTheMenuMusic) {
    ASSERT_EQ(run("--windowed --frames 40"), 0) << readFile(dir.file("out.txt"));
    expectStartAndShutdownOrder(true);
    // The menu music reached the audio output as non-silent samples.
    std::string audio = readFile(dir.file("audio.raw"));
    // An empty file fails as well, since any_of finds nothing in an empty range.
    EXPECT_TRUE(std::any_of(audio.begin(), audio.end(), [](char c) { return c != 0; }));
}

TEST_F(ProgramRun, FullScreenRunSetsTheDisplayMode) {
    // Without --windowed the program asks for full screen; a refused mode would log the FATAL
    // ERROR line that the order check rejects.
    ASSERT_EQ(run("--frames 20"), 0) << readFile(dir.file("out.txt"));
    expectStartAndShutdownOrder(true);
}

TEST_F(ProgramRun, HeadlessRunNeedsNoDisplay) {
    ASSERT_EQ(run("--headless --frames 5 --fixed-step 1 --seed 3"), 0) << readFile(dir.file("out.txt"));
    // The last log line must be DirectInput's shutdown, so an OpenGL shutdown after it would fail
    // here.
    expectStartAndShutdownOrder(false);
}

TEST_F(ProgramRun, ScriptedConsoleQuitEndsTheProgram) {
    writeFile(dir.file("quit.txt"),
              "# open the console, type quit, press Enter\n"
              "2 down Grave\n3 up Grave\n"
              "4 down Q\n4 up Q\n5 down U\n5 up U\n6 down I\n6 up I\n7 down T\n7 up T\n"
              "8 down Enter\n");
    // The script's last key comes at frame 8, far before the frame limit.
    ASSERT_EQ(run("--headless --fixed-step 1 --frames 100000 --input-script '" + dir.file("quit.txt") + "'"),
              0);
    expectStartAndShutdownOrder(false);
}

TEST_F(ProgramRun, AHeadlessMatchRepeatsItselfFromTheSameSeed) {
    // The text ends inside an open quote; each run adds its report path and the closing quote. The
    // fixed step and the seed leave neither the clock nor chance to differ between runs.
    const std::string args =
        "--headless --fixed-step 1 --seed 9 --frames 1500 --map arena --players 4 --report '";
    ASSERT_EQ(run(args + dir.file("first.json") + "'"), 0) << readFile(dir.file("out.txt"));
    ASSERT_EQ(run(args + dir.file("second.json") + "'"), 0) << readFile(dir.file("out.txt"));
    std::string first = readFile(dir.file("first.json"));
    EXPECT_NE(first.find("\"map\": \"arena.vtm\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"frames\": 1500"), std::string::npos) << first;
    // The reports are compared as whole texts. The two searches above make sure that they are not
    // merely both empty.
    EXPECT_EQ(first, readFile(dir.file("second.json")));
}

// -d3d selects the software back-end, windowed or into memory; with -ogl too it is OpenGL. The
// match plays the same whichever draws it.
TEST_F(ProgramRun, TheSoftwareBackEndPlaysTheSameMatch) {
    // As above, the open quote is closed by each run. No display option is included, because the
    // runs differ in just that.
    const std::string args = "--fixed-step 1 --seed 9 --frames 600 --map arena --players 4 --report '";
    ASSERT_EQ(run("--windowed " + args + dir.file("gl.json") + "'"), 0) << readFile(dir.file("out.txt"));
    EXPECT_GE(lineIndex(log(), "Initializing OpenGL..."), 0);
    ASSERT_EQ(run("-d3d --windowed " + args + dir.file("soft.json") + "'"), 0)
        << readFile(dir.file("out.txt"));
    std::vector<std::string> lines = log();
    EXPECT_GE(lineIndex(lines, "Initializing D3D..."), 0);
    // The log starts anew with each run, so the OpenGL line of the run before is gone.
    EXPECT_EQ(lineIndex(lines, "Initializing OpenGL..."), -1);
    EXPECT_GE(lineIndex(lines, "Shutting down D3D..."), 0);
    for (const std::string& line : lines) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    EXPECT_EQ(readFile(dir.file("gl.json")), readFile(dir.file("soft.json")));
    // Headless alone starts no renderer, but with -d3d the software one still starts and draws
    // without a window.
    ASSERT_EQ(run("-d3d --headless " + args + dir.file("memory.json") + "'"), 0)
        << readFile(dir.file("out.txt"));
    EXPECT_GE(lineIndex(log(), "Initializing D3D..."), 0);
    EXPECT_EQ(readFile(dir.file("gl.json")), readFile(dir.file("memory.json")));
    // OpenGL wins although -d3d is named first. Three frames are enough to log which back-end was
    // started.
    ASSERT_EQ(run("-d3d -ogl --windowed --frames 3"), 0) << readFile(dir.file("out.txt"));
    EXPECT_GE(lineIndex(log(), "Initializing OpenGL..."), 0);
}

TEST_F(ProgramRun, EscapeAndYEndTheMatchAndTheReportSaysSo) {
    writeFile(dir.file("end.txt"), "400 down Escape\n401 up Escape\n402 down Y\n403 up Y\n");
    ASSERT_EQ(run("--headless --fixed-step 1 --frames 420 --map towers --team --report '" +
                  dir.file("r.json") + "' --input-script '" + dir.file("end.txt") + "'"),
              0);
    std::string report = readFile(dir.file("r.json"));
    EXPECT_NE(report.find("\"gameType\": 2"), std::string::npos) << report;
    // No comma closes the searched text, so it matches any count that begins with 40, such as 401
    // or 402. A match that ran on to the limit would report 420 and fail.
    EXPECT_NE(report.find("\"frames\": 40"), std::string::npos) << report;
    EXPECT_NE(report.find("\"endScreenReached\": false"), std::string::npos) << report;
}

TEST_F(ProgramRun, QuitOnTheMainMenuThenVOpensTheWebAddressAfterShutdown) {
    // Down to Quit, Enter shows the farewell screen, V ends the game and asks for the page.
    writeFile(dir.file("quit.txt"),
              "2 down DownArrow\n3 up DownArrow\n4 down DownArrow\n5 up DownArrow\n6 down DownArrow\n"
              "7 up DownArrow\n8 down DownArrow\n9 up DownArrow\n10 down Enter\n11 up Enter\n12 down V\n");
    const std::string args =
        "--headless --fixed-step 1 --frames 100000 --input-script '" + dir.file("quit.txt") + "'";
    fs::create_directory(dir.path() / "bin");
    writeFile(dir.file("bin/xdg-open"),
              "#!/bin/sh\n/bin/echo \"$#\" \"$1\" > '" + dir.file("opened.txt") + "'\n");
    // Without the execute permission the script could not be started.
    fs::permissions(dir.path() / "bin" / "xdg-open", fs::perms::owner_all);
    ASSERT_EQ(run(args, dir.file("bin")), 0) << readFile(dir.file("out.txt"));
    // The leading 1 shows that the address arrived as a single argument.
    EXPECT_EQ(readFile(dir.file("opened.txt")), std::string("1 ") + kWebAddress + "\n");
    expectStartAndShutdownOrder(false);
    // Without an opener the game says so in its log and still ends normally.
    ASSERT_EQ(run(args, dir.file("nowhere")), 0) << readFile(dir.file("out.txt"));
    auto lines = log();
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 tests for a prefix, so whatever the line adds after this
    // reason is left open.
    EXPECT_EQ(lines.back().rfind(
                  std::string("Unable to open ") + kWebAddress + ": xdg-open could not be started", 0),
              0u)
        << lines.back();
    // The failed opening is the last line and DirectInput's shutdown the one before it, so the
    // page is asked for only after everything is shut down. expectStartAndShutdownOrder would
    // reject this log for its extra last line.
    EXPECT_EQ(lineIndex(lines, "Shutting down DirectInput..."), int(lines.size()) - 2);
}

TEST_F(ProgramRun, InputScriptsThatAreNoSmallRegularFileAreRefused) {
    struct Case {
        std::string path;
        const char* why;
    };
    // resize_file needs an existing file, hence the helper. 5u << 20 is 5 MiB, just over the 4 MiB
    // allowed.
    std::filesystem::resize_file(writeFileAndReturn(dir.file("huge.txt")), 5u << 20);
    for (const Case& c :
         {Case{"/dev/zero", "not a regular file"}, Case{dir.file("huge.txt"), "larger than 4 MiB"},
          Case{dir.file("missing.txt"), "does not exist"}}) {
        // Status 2 is also what a bad option gives. /dev/zero has no end, so it has to be refused
        // by its kind and not by reading it through.
        EXPECT_EQ(run("--headless --frames 5 --input-script '" + c.path + "'"), 2) << c.path;
        std::string out = readFile(dir.file("out.txt"));
        EXPECT_NE(out.find("cannot read the input script"), std::string::npos) << out;
        EXPECT_NE(out.find(c.why), std::string::npos) << out;
    }
}

TEST_F(ProgramRun, ExecRunsConsoleLinesAfterTheFirstFrameIntoTheConsoleTheLogAndTheReport) {
    ASSERT_EQ(
        run("--headless --fixed-step 1 --frames 30 --exec 'mute; bogus words ;; map arena 3 team' --exec "
            "fraglimit --report '" +
            dir.file("r.json") + "'"),
        0)
        << readFile(dir.file("out.txt"));
    std::string report = readFile(dir.file("r.json"));
    // Every line as typed, in order, with what each printed; the unknown one prints nothing.
    const char* expected =
        "  \"console\": [\n    \" *** Vantors II Console System *** \",\n    \">mute\",\n    \"Sound "
        "OFF.\",\n"
        "    \">bogus words\",\n    \">map arena 3 team\",\n    \"Loading map arena.vtm...\",\n"
        "    \"Load successful.\",\n    \">fraglimit\",\n    \"fraglimit: 30\"\n  ]\n}\n";
    // The expected text runs to the report's closing brace, so it also shows that nothing was
    // printed after the frag limit.
    EXPECT_NE(report.find(expected), std::string::npos) << report;
    EXPECT_NE(report.find("\"gameType\": 2"), std::string::npos) << report;
    // The match started after frame 1, so it ran 29 frames.
    EXPECT_NE(report.find("\"frames\": 29,"), std::string::npos) << report;
    auto lines = log();
    EXPECT_LT(lineIndex(lines, ">mute"), lineIndex(lines, "Sound OFF."));
    EXPECT_LT(lineIndex(lines, "Sound OFF."), lineIndex(lines, "Load successful."));
    EXPECT_GE(lineIndex(lines, "fraglimit: 30"), 0);
}

TEST_F(ProgramRun, ExecQuitEndsTheProgramAndAFailedExecMapOnlyReturnsToTheMenus) {
    // The failed map does not stop the quit after it, and the status stays 0. A map named by --map
    // that fails ends with status 1 instead.
    ASSERT_EQ(run("--headless --fixed-step 1 --frames 100000 --exec 'map nope; quit' --report '" +
                  dir.file("r.json") + "'"),
              0);
    std::string report = readFile(dir.file("r.json"));
    EXPECT_NE(report.find("\"match\": false"), std::string::npos) << report;
    // The quotes around the path are escaped because the report is JSON. The ">quit" that follows
    // directly shows that the next command ran.
    EXPECT_NE(report.find("\"Unable to open map \\\"Data/Maps/nope.vtm\\\"... (No such file or "
                          "directory)\",\n    \">quit\""),
              std::string::npos)
        << report;
}

TEST_F(ProgramRun, AMatchTheCommandLineAsksForThatCannotStartIsAnError) {
    // One byte is less than the four of the title length, so the file opens but cannot be a map.
    writeFile(dir.file("Data/Maps/broken.vtm"), "\x05");
    for (const auto& [name, reason] :
         {std::pair{"nope", "No such file or directory"}, {"broken", "not a whole map file"}}) {
        // Headless and without --frames: before, this ran forever.
        EXPECT_EQ(run(std::string("--headless --map ") + name), 1) << name;
        std::string line =
            std::string("Unable to open map \"Data/Maps/") + name + ".vtm\"... (" + reason + ")";
        EXPECT_NE(readFile(dir.file("out.txt")).find("vantors2: " + line), std::string::npos)
            << readFile(dir.file("out.txt"));
        // lineIndex compares whole lines, so the log holds the message without the program's name
        // in front.
        EXPECT_GE(lineIndex(log(), line), 0);
    }
}

TEST_F(ProgramRun, BadOptionsAreReportedWithTheHelp) {
    EXPECT_EQ(run("--frames"), 2);
    // The command does not name --input-script, so finding it shows that the option list was
    // printed. The --help check below looks for --fixed-step for the same reason.
    EXPECT_NE(readFile(dir.file("out.txt")).find("--input-script"), std::string::npos);
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(readFile(dir.file("out.txt")).find("--fixed-step"), std::string::npos);
}

TEST_F(ProgramRun, VersionIsPrintedWithoutStarting) {
    EXPECT_EQ(run("--version"), 0);
    EXPECT_EQ(readFile(dir.file("out.txt")).rfind("vantors2 ", 0), 0u) << readFile(dir.file("out.txt"));
    // No log file means that the program ended before its normal start.
    EXPECT_FALSE(fs::exists(dir.file("Log.txt")));
}

// Relative paths on the command line name files where the user is, not in the program's folder.
TEST_F(ProgramRun, RelativeReportAndRecordingLandInTheStartFolder) {
    fs::create_directories(dir.path() / "start");
    // Built by hand because run() starts in the root folder, where relative paths would lead
    // elsewhere.
    const std::string command = "cd '" + dir.file("start") + "' && timeout 60 '" + dir.file("vantors2") +
                                "' --headless --fixed-step 1 --frames 20 --map duel --report out/r.json "
                                "--record game.vtd >'" +
                                dir.file("out.txt") + "' 2>&1";
    fs::create_directories(dir.path() / "start" / "out");
    ASSERT_EQ(runCommand(command), 0) << readFile(dir.file("out.txt"));
    EXPECT_NE(readFile(dir.file("start/out/r.json")).find("\"frames\": 20"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(dir.file("start/game.vtd")));
    // Resolved against the program's own folder, the report would have landed here.
    EXPECT_FALSE(fs::exists(dir.file("out/r.json")));
}

}  // namespace
