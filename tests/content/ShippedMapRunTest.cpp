// The game itself started headless on every shipped map, from a copy of the runnable folder:
// the match starts, runs past the first spawn and finds every picture it asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "game/platform/TextFile.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// A copy of the runnable folder for one test, and the program run headless in it.
struct ShippedMapRun {
    TempDir dir;

    ShippedMapRun() {
        const fs::path run = std::getenv("VT_RUN_DIR");
        fs::copy_file(run / "vantors2", dir.path() / "vantors2");
        fs::copy(run / "Data", dir.path() / "Data", fs::copy_options::recursive);
        fs::remove(dir.path() / "Data" / "Prefs.dat");
    }

    // Runs a match on the map (a team match on the team maps); true when the program exited 0.
    bool match(const std::string& name, int frames, int players) {
        const bool team = name == "towers" || name == "frontline";
        std::string command = "cd / && timeout 120 '" + dir.file("vantors2") +
                              "' --headless --fixed-step 1 --seed 5 --frames " + std::to_string(frames) +
                              " --players " + std::to_string(players) + " --map " + name +
                              (team ? " --team" : "") + " --report '" + dir.file("report.json") + "' >'" +
                              dir.file("out.txt") + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::vector<std::string> maps() const {
        std::vector<std::string> names;
        for (const std::string& file : listFiles(dir.file("Data/Maps"), ".vtm"))
            names.push_back(file.substr(0, file.size() - 4));
        return names;
    }
};

TEST(ShippedMaps, AHeadlessMatchOnEveryMapStartsAndFindsEveryPictureItNeeds) {
    ShippedMapRun run;
    ASSERT_GE(run.maps().size(), 8u);
    for (const std::string& name : run.maps()) {
        ASSERT_TRUE(run.match(name, 500, 6)) << name << "\n" << readFile(run.dir.file("out.txt"));
        const std::string report = readFile(run.dir.file("report.json"));
        EXPECT_NE(report.find("\"map\": \"" + name + ".vtm\""), std::string::npos) << report;
        EXPECT_NE(report.find("\"frames\": 500"), std::string::npos) << report;
        const std::string log = readFile(run.dir.file("Log.txt"));
        EXPECT_NE(log.find("Loaded \"pwr_health\""), std::string::npos) << name;
        for (const char* fault : {"Couldn't find ", "Couldn't load "}) {
            auto at = log.find(fault);
            EXPECT_EQ(at, std::string::npos)
                << name << ": " << (at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at));
        }
    }
}

// Bots find each other on every map: they walk, jump and jet without path finding, so a map
// whose parts they cannot reach shows as a match without kills.
TEST(ShippedMaps, BotsScoreKillsOnEveryMapWithinAFewThousandFrames) {
    ShippedMapRun run;
    if (!fs::exists(run.dir.path() / "Data" / "BotFiles" / "Bots.cfg"))
        GTEST_SKIP() << "no bot files in this build";
    const std::regex kills(R"re("kills": ([0-9]+))re");
    for (const std::string& name : run.maps()) {
        ASSERT_TRUE(run.match(name, 4000, 8)) << name << "\n" << readFile(run.dir.file("out.txt"));
        const std::string report = readFile(run.dir.file("report.json"));
        int total = 0;
        for (std::sregex_iterator it(report.begin(), report.end(), kills), end; it != end; ++it)
            total += std::stoi((*it)[1]);
        EXPECT_GT(total, 0) << name;
    }
}

}  // namespace
