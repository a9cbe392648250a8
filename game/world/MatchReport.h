#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One soldier as the match report lists it.
struct SoldierReport {
    int playerIndex = 0;
    std::string name;
    int team = 0;
    int score = 0;
    int deaths = 0;
    bool alive = false;
    int kills = 0;
    // Deaths by cause: shot, explosion, fire, fall, jetpack, bleeding.
    std::array<int, 6> deathsByCause{};
    // The bot definition's name, empty for the human and for bots without one.
    std::string definition;
    // Map units walked and flown.
    double distance = 0;
    // Where the soldier is at the end, so two runs of one match can be told apart to the bit.
    float x = 0;
    float y = 0;
    // The peer number of the person who drives the soldier in a network match (0 the host's
    // own person, 1.. clients in joining order), -1 for a bot.
    int peer = -1;
};

// A network match as one peer saw it.
struct NetworkReport {
    // "host", "client" or "none".
    std::string role = "none";
    // People in the match at the end, this machine's person included.
    int peers = 0;
    // Checksums of the host that this peer's world did not match.
    int desyncs = 0;
    // The most frames from the host a client had waiting to run at once.
    int framesBehindMax = 0;
};

// What a match did, for the report written at exit.
struct MatchReport {
    std::int64_t frames = 0;
    // The frame timer's average step over the match, in ticks.
    float averageFrameStep = 0;
    std::string map;
    int gameType = 0;
    std::vector<SoldierReport> soldiers;
    // Red (team 1) and blue (team 2).
    int redScore = 0;
    int blueScore = 0;
    bool endScreenReached = false;
    // The most world objects alive at once.
    std::int64_t maxWorldObjects = 0;
    NetworkReport network;
};
