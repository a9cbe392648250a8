/*
 * Checks how the program's own folder decides where shipped data, the player's files, plug-ins and
 * documents are looked for. Most cases pass fixed strings and flags, so no such folders need to
 * exist; one builds both layouts in a temporary folder and lets the disk decide. The expected
 * folders end in a slash, so a relative name can be appended directly.
 */
#include "common/InstallFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestPaths.h"

namespace {

// The player's data folder: only absolute paths count, $XDG_DATA_HOME before the homes, the
// environment's home before the account's.
TEST(InstallFolders, DataHomeTakesTheFirstAbsolutePath) {
    // An unset, empty or relative value falls through to the homes, and "%s%n" is just another
    // relative path. The homes follow the same rule: "" and "~" are skipped for
    // "/home/from-account". With no absolute path at all the result is empty, not a relative
    // folder.
    const struct {
        const char* xdg;
        std::vector<std::string> homes;
        const char* expected;
    } cases[] = {
        {"/x/data", {"/home/p"}, "/x/data/"},
        {"/x/data/", {"/home/p"}, "/x/data/"},
        {nullptr, {"/home/p"}, "/home/p/.local/share/"},
        {"", {"/home/p/"}, "/home/p/.local/share/"},
        {"relative/data", {"/home/p"}, "/home/p/.local/share/"},
        {"%s%n", {"/home/p"}, "/home/p/.local/share/"},
        {nullptr, {"", "/home/from-account"}, "/home/from-account/.local/share/"},
        {nullptr, {"~", "/home/from-account"}, "/home/from-account/.local/share/"},
        {nullptr, {"", ""}, ""},
        {"./data", {"home"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dataHomeFrom(c.xdg, c.homes), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.homes.empty() ? "" : c.homes[0]);
}

// With the flag for data beside the program set, the data home passed in has no effect: every
// folder comes from the program's path, with the missing slash added.
TEST(InstallFolders, AProgramWithDataBesideItKeepsEverythingInItsFolder) {
    const InstallFolders f = installFoldersFor("/src/build/run", true, "/home/p/.local/share/");
    EXPECT_FALSE(f.installed);
    EXPECT_EQ(f.programFolder, "/src/build/run/");
    EXPECT_EQ(f.shippedFolder, "/src/build/run/");
    EXPECT_EQ(f.playerFolder, "/src/build/run/");
    EXPECT_EQ(f.pluginFolder, "/src/build/run/Plugins/");
    EXPECT_EQ(f.docFolder, "/src/build/run/Doc/");
    // Paths stay exactly what the program names, so logs and messages read as they always did.
    EXPECT_EQ(dataFileFor(f, "Data/Maps/arena.vtm", false), "Data/Maps/arena.vtm");
    EXPECT_EQ(dataFolders(f, "Data/Maps"), std::vector<std::string>{"Data/Maps"});
}

// The program's last folder gives way to share and lib: /opt/vt/bin/ leads to
// /opt/vt/share/vantors2/. For /bin nothing is left in front, and the paths must still begin with
// a single slash.
TEST(InstallFolders, AnInstalledProgramReadsThePlayersFileBeforeTheShippedOne) {
    const struct {
        const char* program;
        const char* shipped;
        const char* plugins;
        const char* doc;
    } cases[] = {
        {"/usr/bin", "/usr/share/vantors2/", "/usr/lib/vantors2/Plugins/", "/usr/share/doc/vantors2/"},
        {"/opt/vt/bin/", "/opt/vt/share/vantors2/", "/opt/vt/lib/vantors2/Plugins/",
         "/opt/vt/share/doc/vantors2/"},
        {"/bin", "/share/vantors2/", "/lib/vantors2/Plugins/", "/share/doc/vantors2/"},
    };
    for (const auto& c : cases) {
        const InstallFolders f = installFoldersFor(c.program, false, "/home/p/.local/share");
        EXPECT_TRUE(f.installed);
        EXPECT_EQ(f.shippedFolder, c.shipped) << c.program;
        EXPECT_EQ(f.pluginFolder, c.plugins) << c.program;
        EXPECT_EQ(f.docFolder, c.doc) << c.program;
        EXPECT_EQ(f.playerFolder, "/home/p/.local/share/vantors2/");
        // The flag says whether the player has a copy: true keeps the relative name, false puts
        // the shipped folder in front of it.
        EXPECT_EQ(dataFileFor(f, "Data/VTwep.wtb", true), "Data/VTwep.wtb");
        EXPECT_EQ(dataFileFor(f, "Data/VTwep.wtb", false), std::string(c.shipped) + "Data/VTwep.wtb");
        EXPECT_EQ(dataFolders(f, "Data/Maps"),
                  (std::vector<std::string>{"Data/Maps", std::string(c.shipped) + "Data/Maps"}));
    }
    EXPECT_EQ(installFoldersFor("/usr/bin", false, "").playerFolder, "") << "no home, no player folder";
}

// The disk decides: a Data folder beside the program, and the player's copy of a file in the
// current folder.
TEST(InstallFolders, FindsTheLayoutAndThePlayersFilesOnDisk) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "built" / "Data");
    std::filesystem::create_directories(dir.path() / "prefix" / "bin");
    ASSERT_TRUE(writeFile(dir.file("player/Data/Maps/mine.vtm"), "x"));
    EXPECT_FALSE(findInstallFolders(dir.file("built")).installed);
    const InstallFolders f = findInstallFolders(dir.file("prefix/bin"));
    ASSERT_TRUE(f.installed);
    // The player's copy is looked up relative to the current folder, so this must come before the
    // lookups. mine.vtm is found there and keeps its name; arena.vtm is not, so the shipped path
    // is returned, although no file was created there either.
    ScopedCurrentDir inPlayerFolder(dir.path() / "player");
    EXPECT_EQ(findDataFile(f, "Data/Maps/mine.vtm"), "Data/Maps/mine.vtm");
    EXPECT_EQ(findDataFile(f, "Data/Maps/arena.vtm"), dir.file("prefix/share/vantors2/Data/Maps/arena.vtm"));
}

// A relative path is joined with exactly one slash, whether or not the start folder ends in one;
// an absolute path passes unchanged.
TEST(InstallFolders, CommandLinePathsAreTakenFromTheStartFolder) {
    EXPECT_EQ(fromStartFolder("/home/p/work", "out/report.json"), "/home/p/work/out/report.json");
    EXPECT_EQ(fromStartFolder("/home/p/work/", "r.json"), "/home/p/work/r.json");
    EXPECT_EQ(fromStartFolder("/home/p/work", "/tmp/r.json"), "/tmp/r.json");
    EXPECT_EQ(fromStartFolder("/home/p/work", ""), "") << "an option not given stays unset";
}

}  // namespace
