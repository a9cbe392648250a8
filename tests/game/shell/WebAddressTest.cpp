/*
 * Checks that openWebAddress hands an address to an xdg-open program found through PATH, and
 * reports failure both by its result and in the log. Each test runs with a temporary folder as its
 * whole PATH; writeOpener puts a small script there that records its arguments, and the test reads
 * that record back. Until writeOpener is called there is no opener to find.
 */
#include "game/shell/WebAddress.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/platform/Log.h"
#include "tests/support/TestPaths.h"

namespace {

// Runs with PATH holding only a folder the test fills, so the opener found is the test's.
class WebAddressOpener : public testing::Test {
protected:
    TempDir dir;
    std::string oldPath;
    MemoryLog log;

    void SetUp() override {
        const char* path = std::getenv("PATH");
        // getenv returns null when PATH is unset, and a std::string must not be built from null.
        oldPath = path ? path : "";
        setenv("PATH", dir.path().c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

    // An opener that writes how many arguments it got and the first one, then exits with status.
    void writeOpener(int status) {
        // The folder path is in single quotes so that the script's own shell takes it as one word.
        const std::string script = "#!/bin/sh\n/bin/echo \"$#\" > '" + dir.file("args.txt") +
                                   "'\n/bin/echo \"$1\" >> '" + dir.file("args.txt") + "'\nexit " +
                                   std::to_string(status) + "\n";
        ASSERT_TRUE(writeFile(dir.file("xdg-open"), script));
        std::filesystem::permissions(dir.file("xdg-open"), std::filesystem::perms::owner_all);
    }
};

TEST_F(WebAddressOpener, TheAddressIsOneArgumentThatNoShellReads) {
    writeOpener(0);
    const std::string address = "https://example.org/a b?x=1;touch pwned&y=$(id)`id`";
    EXPECT_TRUE(openWebAddress(address, log));
    EXPECT_EQ(readFile(dir.file("args.txt")), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WebAddressOpener, AMissingOrFailingOpenerIsLogged) {
    EXPECT_FALSE(openWebAddress("https://example.org/", log));
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind from position 0 tests only the start of the line, so a reason may follow.
    EXPECT_EQ(log.lines[0].rfind("Unable to open https://example.org/: xdg-open could not be started", 0), 0u)
        << log.lines[0];
    writeOpener(3);
    EXPECT_FALSE(openWebAddress("https://example.org/", log));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1], "Unable to open https://example.org/: xdg-open failed.");
}

}  // namespace
