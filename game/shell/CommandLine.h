#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The frame lengths --fixed-step accepts, in ticks.
constexpr float kMinFixedStep = 0.001f;
constexpr float kMaxFixedStep = 1000.0f;

// What the game's command line asks for.
struct CommandLine {
    bool direct3d = false;  // "-d3d" without "-ogl"
    int colourDepth = 16;   // 32 with "-32" anywhere
    bool windowed = false;
    bool headless = false;
    bool help = false;
    bool version = false;      // --version: print the program's name and version
    std::int64_t frames = -1;  // quit after this many frames; -1 runs until the player quits
    std::optional<float> fixedStep;
    // --fixed-step T1,T2,...: the frames cycle through these lengths (fixedStep is the first).
    std::vector<float> fixedStepCycle;
    std::optional<std::uint32_t> seed;
    std::string inputScript;
    // --map NAME [--players N] [--team]: a match started at once with the console line
    // "map NAME N team" (see mapCommandWords); a match that cannot start is an error.
    std::string map;
    int players = 6;
    bool team = false;
    // --exec "CMD; CMD" (repeatable): console lines run after the first frame, as if typed.
    std::vector<std::string> exec;
    // --report FILE: the match report written at exit.
    std::string report;
    // --replay FILE: plays the recording back at once (headless: as fast as it goes, then
    // quits); a recording that cannot play is an error. --record FILE: matches are recorded
    // to FILE instead of "Demos/".
    std::string replay;
    std::string record;
    // --host [PORT]: the match --map (or the console's "map") starts is hosted on that port
    // (23073 without one; 0 lets the system pick). --connect ADDRESS[:PORT] joins a host's
    // match. --name NAME: the player name of this run. --net-loss PERCENT drops that share of
    // the datagrams this end receives (for tests).
    std::optional<std::uint16_t> host;
    std::string connect;
    std::string name;
    int netLoss = 0;
    std::vector<std::string> errors;  // options that could not be understood

    // Reads the words after the program name.
    static CommandLine parse(const std::vector<std::string>& words);
    // The words of the console command --map stands for ("map", NAME, N, "team" or "ffa");
    // empty without --map. Kept as words, so a map name with blanks stays one name.
    std::vector<std::string> mapCommandWords() const;
};

// The text --help prints.
const char* commandLineHelp();
