// Network matches of the game program itself: a host and headless clients on the loopback
// address, each from a copy of the runnable folder, with a port the system picks for each test.
// Every wait is bounded and every child is killed at the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The report's soldiers: from the opening bracket of the list to its closing one.
std::string soldiersOf(const std::string& report) {
    const std::size_t start = report.find("\"soldiers\": [");
    const std::size_t end = report.find("\n  ],", start);
    if (start == std::string::npos || end == std::string::npos) return "";
    return report.substr(start, end - start);
}

// One copy of the game running in the background.
struct Peer {
    TempDir dir;
    pid_t pid = -1;
    int status = -1;

    bool start(const std::string& args) {
        if (!fs::exists(dir.file("vantors2")) && !copyGameInto(dir.path())) return false;
        pid = fork();
        if (pid == 0) {
            const std::string command = "exec '" + dir.file("vantors2") + "' --headless " + args + " >'" +
                                        dir.file("out.txt") + "' 2>&1";
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid > 0;
    }
    // Waits for the program to end by itself; false when it did not within the time.
    bool wait(int seconds) {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end) {
            int s = 0;
            if (waitpid(pid, &s, WNOHANG) == pid) {
                status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
                pid = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~Peer() { kill(); }
    // Plays this peer's recording of the match back, headless, once the peer has ended; the
    // soldiers of its report.
    std::string replaySoldiers() {
        if (!start("--replay '" + dir.file("Demos/last.vtd") + "' --report '" + dir.file("replay.json") +
                   "'") ||
            !wait(60))
            return "";
        const std::string report = readFile(dir.file("replay.json"));
        return report.find("\"role\": \"none\"") == std::string::npos ? "" : soldiersOf(report);
    }
    std::string log() const { return readFile(dir.file("Log.txt")); }
    std::string report() const { return readFile(dir.file("report.json")); }
    // Waits until the log holds a line matching the pattern; its first group, or "".
    std::string awaitLog(const std::string& pattern, int seconds) {
        const std::regex re(pattern);
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end) {
            std::smatch m;
            const std::string text = log();
            if (std::regex_search(text, m, re)) return m.size() > 1 ? m[1].str() : m[0].str();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return "";
    }
};

std::string networkOf(const std::string& report) {
    const std::size_t start = report.find("\"network\": ");
    return start == std::string::npos ? "" : report.substr(start, report.find('\n', start) - start);
}

// Keys by frame for a client: moving, jumping, jetting and firing after the spawn.
std::string script(unsigned seed) {
    const char* keys[] = {"Space",      "Numpad0", "Numpad1",     "LeftArrow",
                          "RightArrow", "UpArrow", "RightControl"};
    std::string text;
    int frame = 320;
    while (frame < 1900) {
        seed = seed * 1103515245u + 12345u;
        const char* key = keys[(seed >> 16) % 7];
        const int held = 3 + int((seed >> 8) % 60);
        text += std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + held) + " up " + key +
                "\n";
        frame += 1 + int((seed >> 4) % 29);
    }
    return text;
}

struct NetMatch : testing::Test {
    Peer host;
    std::string port;

    void startHost(const std::string& more, int frames = 2000) {
        ASSERT_TRUE(host.start("--host 0 --map arena --players 8 --seed 9 --fixed-step 1 --frames " +
                               std::to_string(frames) + " --report '" + host.dir.file("report.json") + "' " +
                               more));
        port = host.awaitLog("Hosting arena.vtm on port ([0-9]+)\\.", 20);
        ASSERT_FALSE(port.empty()) << host.log();
    }
    void startClient(Peer& client, const std::string& name, unsigned seed, const std::string& more) {
        ASSERT_TRUE(copyGameInto(client.dir.path()));
        writeFile(client.dir.file("keys.txt"), script(seed));
        ASSERT_TRUE(client.start("--connect 127.0.0.1:" + port + " --name " + name + " --input-script '" +
                                 client.dir.file("keys.txt") + "' --report '" +
                                 client.dir.file("report.json") + "' " + more));
    }
};

class TwoClients : public NetMatch, public testing::WithParamInterface<const char*> {};

TEST_P(TwoClients, EndWithTheHostsSoldiersToTheBit) {
    startHost(GetParam());
    Peer ann, bob;
    startClient(ann, "Ann", 1, GetParam());
    startClient(bob, "Bob", 2, GetParam());
    ASSERT_TRUE(host.wait(90)) << host.log();
    ASSERT_TRUE(ann.wait(30)) << ann.log();
    ASSERT_TRUE(bob.wait(30)) << bob.log();
    EXPECT_EQ(host.status, 0);
    const std::string soldiers = soldiersOf(host.report());
    ASSERT_FALSE(soldiers.empty()) << host.report();
    EXPECT_EQ(soldiersOf(ann.report()), soldiers);
    EXPECT_EQ(soldiersOf(bob.report()), soldiers);
    // Both people drive a soldier, and the dedicated host's soldier 0 is a bot.
    EXPECT_NE(soldiers.find("\"name\": \"Ann\""), std::string::npos);
    EXPECT_NE(soldiers.find("\"peer\": 2}"), std::string::npos);
    EXPECT_NE(networkOf(host.report()).find("\"role\": \"host\", \"peers\": 2, \"desyncs\": 0"),
              std::string::npos)
        << networkOf(host.report());
    EXPECT_NE(networkOf(ann.report()).find("\"role\": \"client\", \"peers\": 2, \"desyncs\": 0"),
              std::string::npos)
        << networkOf(ann.report());
    EXPECT_NE(ann.log().find("The host ended the match."), std::string::npos);
    // Every peer recorded the match; the host's and a client's recordings play back to it.
    EXPECT_EQ(host.replaySoldiers(), soldiers) << host.log();
    EXPECT_EQ(bob.replaySoldiers(), soldiers) << bob.log();
}

INSTANTIATE_TEST_SUITE_P(Loss, TwoClients, testing::Values("", "--net-loss 10"), [](const auto& info) {
    return std::string(info.param[0] ? "TenPercentLost" : "NoLoss");
});

TEST_F(NetMatch, AClientJoiningAtFrameThousandEndsWithTheHostsReport) {
    startHost("");
    // The host makes 80 frames a second: the client comes after more than 1,000 of them.
    std::this_thread::sleep_for(std::chrono::milliseconds(13000));
    Peer cid;
    startClient(cid, "Cid", 3, "");
    const std::string at = host.awaitLog("Cid joined the game at frame ([0-9]+)", 20);
    ASSERT_FALSE(at.empty()) << host.log();
    EXPECT_GE(std::stoi(at), 1000);
    ASSERT_TRUE(host.wait(60)) << host.log();
    ASSERT_TRUE(cid.wait(30)) << cid.log();
    EXPECT_EQ(soldiersOf(cid.report()), soldiersOf(host.report()));
    EXPECT_NE(soldiersOf(host.report()).find("\"name\": \"Cid\""), std::string::npos);
    // The late joiner's recording holds the match from its start, as its welcome brought it.
    EXPECT_EQ(cid.replaySoldiers(), soldiersOf(host.report())) << cid.log();
}

TEST_F(NetMatch, AClientKilledMidMatchGivesItsSoldierBackToItsBot) {
    startHost("");
    Peer ann;
    startClient(ann, "Ann", 1, "");
    ASSERT_FALSE(host.awaitLog("(Ann joined the game)", 20).empty()) << host.log();
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    ann.kill();
    ASSERT_FALSE(host.awaitLog("(Ann left the game)", 15).empty()) << host.log();
    ASSERT_TRUE(host.wait(60)) << host.log();
    EXPECT_EQ(host.status, 0);
    const std::string soldiers = soldiersOf(host.report());
    // The match went on to its last frame; soldier 7 is a bot again under its own name.
    EXPECT_NE(host.report().find("\"frames\": 2000"), std::string::npos) << host.report();
    EXPECT_EQ(soldiers.find("\"Ann\""), std::string::npos) << soldiers;
    EXPECT_EQ(soldiers.find("\"peer\": 1"), std::string::npos) << soldiers;
    EXPECT_NE(networkOf(host.report()).find("\"peers\": 0"), std::string::npos);
}

// A map that differs is refused with the line that says so. Asked for on the command line, the
// client exits with status 1; asked for at the menu's console, it stays in the menu (a headless
// program then ends as usual, with status 0, having played no match).
struct RefusedClient : NetMatch, testing::WithParamInterface<bool> {};

TEST_P(RefusedClient, IsToldWhichMapDiffers) {
    const bool fromCommandLine = GetParam();
    startHost("", 4000);
    Peer ann;
    ASSERT_TRUE(copyGameInto(ann.dir.path()));
    std::string map = readFile(ann.dir.file("Data/Maps/arena.vtm"));
    ASSERT_FALSE(map.empty());
    map.back() = char(map.back() ^ 1);
    writeFile(ann.dir.file("Data/Maps/arena.vtm"), map);
    const std::string address = "127.0.0.1:" + port;
    ASSERT_TRUE(ann.start(fromCommandLine ? "--connect " + address
                                          : "--frames 2000 --exec 'connect " + address + "' --report '" +
                                                ann.dir.file("report.json") + "'"));
    ASSERT_TRUE(ann.wait(30)) << ann.log();
    EXPECT_NE(ann.log().find("The host plays arena.vtm, which differs from yours."), std::string::npos)
        << ann.log();
    if (fromCommandLine) {
        EXPECT_EQ(ann.status, 1);
        EXPECT_NE(readFile(ann.dir.file("out.txt")).find("which differs from yours"), std::string::npos);
    } else {
        EXPECT_EQ(ann.status, 0);
        EXPECT_NE(ann.report().find("\"match\": false"), std::string::npos) << ann.report();
    }
    host.kill();
}

INSTANTIATE_TEST_SUITE_P(Asked, RefusedClient, testing::Bool(), [](const auto& info) {
    return info.param ? "OnTheCommandLine" : "AtTheMenusConsole";
});

}  // namespace
