/*
 * Checks where the editor looks for its files, both when everything lies beside the program and
 * when it is installed under a prefix with a separate folder for the player. The first two tests
 * only compute paths. The last one builds an installed layout in a temporary folder, has the
 * player's table copied and extended, and loads the result, which needs the data variable
 * redirected first and the current folder put back afterwards.
 */
#include "editor/core/EditorFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>

#include "editor/core/ProgramData.h"
#include "editor/core/SettingsUnit.h"
#include "tests/support/TestPaths.h"

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

TEST(EditorFolders, BuiltEverythingIsInTheProgramFolderInstalledThePlayersFolderIsCurrent) {
    const TEditorFolders built = TEditorFolders::BesideProgram(QStringLiteral("/src/build/run/"));
    EXPECT_FALSE(built.Installed);
    EXPECT_EQ(built.WorkFolder, QStringLiteral("/src/build/run/"));
    EXPECT_EQ(built.PluginFolder, QStringLiteral("/src/build/run/Plugins/"));
    EXPECT_EQ(built.DocFile, QStringLiteral("/src/build/run/Doc/doc.html"));
    EXPECT_EQ(built.GameProgram, QStringLiteral("/src/build/run/vantors2"));

    // With false as the second argument the layout counts as installed: plug-ins and documentation
    // come from the system's folders, while the work folder belongs to the player.
    const TEditorFolders installed =
        TEditorFolders::From(installFoldersFor("/usr/bin/", false, "/home/p/.local/share/"));
    EXPECT_TRUE(installed.Installed);
    EXPECT_EQ(installed.WorkFolder, QStringLiteral("/home/p/.local/share/vantors2/"));
    EXPECT_EQ(installed.PluginFolder, QStringLiteral("/usr/lib/vantors2/Plugins/"));
    EXPECT_EQ(installed.DocFile, QStringLiteral("/usr/share/doc/vantors2/doc.html"));
    EXPECT_EQ(installed.GameProgram, QStringLiteral("/usr/bin/vantors2"))
        << "the installed game, found on first start";
}

TEST(EditorFolders, AnInstalledGamesTablesAreThePlayersCopiesWhenThereAreAny) {
    const InstallFolders game = installFoldersFor("/usr/bin", false, "/home/p/.local/share");
    // The two tables are chosen independently of each other. A fallback picture folder is set only
    // when the player's graphics table is used, since that table can still name pictures that
    // exist only in the shipped folder.
    const struct {
        bool playerWeapons, playerGraphics;
        const char *weapons, *graphics, *fallback;
    } cases[] = {
        {false, false, "/usr/share/vantors2/Data/VTwep.wtb", "/usr/share/vantors2/Data/VTgfx.gtb", ""},
        {false, true, "/usr/share/vantors2/Data/VTwep.wtb", "/home/p/.local/share/vantors2/Data/VTgfx.gtb",
         "/usr/share/vantors2/Data/Images/"},
        {true, true, "/home/p/.local/share/vantors2/Data/VTwep.wtb",
         "/home/p/.local/share/vantors2/Data/VTgfx.gtb", "/usr/share/vantors2/Data/Images/"},
    };
    for (const auto& c : cases) {
        const TGameTables t = GameTablesFor(game, c.playerWeapons, c.playerGraphics);
        EXPECT_EQ(t.WeaponTable, QString::fromLatin1(c.weapons));
        EXPECT_EQ(t.GraphicsTable, QString::fromLatin1(c.graphics));
        EXPECT_EQ(t.FallbackImages, QString::fromLatin1(c.fallback));
    }
    const TGameTables built = GameTablesFor(installFoldersFor("/g/run", true, ""), false, false);
    EXPECT_EQ(built.DataFolder, QStringLiteral("/g/run/Data/"));
    // Beside the program the table is a bare file name, not a full path as in the installed cases.
    EXPECT_EQ(built.GraphicsTable, QStringLiteral("VTgfx.gtb"));
}

// An installed game with a shipped picture; the player adds one the way the add-terrain plug-in
// does, to the copy of the graphics table the editor made first. The editor then reads both
// pictures, and the shipped table stays as it was.
TEST(EditorFolders, ThePlayersTableExtendsTheShippedPictures) {
    TempDir dir;
    // Mirrors an installed tree, with the program in prefix/bin and its tables in prefix/share.
    const std::string shipped = dir.file("prefix/share/vantors2/Data/");
    writeFile(dir.file("prefix/bin/vantors2"), "");
    writeFile(shipped + "VTwep.wtb", "");
    const std::string table = "[terrain.tga]\r\nbg_rock 0,0,8,8\r\n";
    writeFile(shipped + "VTgfx.gtb", table);
    // Writes an 8 by 8 picture, the size used in the table rows, and makes its folder first if
    // needed.
    auto picture = [](const std::string& path) {
        TTga image;
        image.Colour = QImage(8, 8, QImage::Format_RGB32);
        image.Colour.fill(qRgb(10, 20, 30));
        image.Alpha = QImage(8, 8, QImage::Format_RGB32);
        image.Alpha.fill(qRgb(255, 0, 0));
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(image.SaveTga(q(path)));
    };
    picture(shipped + "Images/terrain.tga");

    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because a later setenv may invalidate the pointer from getenv. The pointer
    // itself still tells whether the variable was set at all.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    // Must follow the change of XDG_DATA_HOME, or the player's folder would be the real one of
    // whoever runs the test.
    const InstallFolders folders = findInstallFolders(dir.file("prefix/bin"));
    ASSERT_TRUE(folders.installed);
    const std::string player = dir.file("data/vantors2/Data/");
    const TEditorFolders editor = FindEditorFolders(q(dir.file("prefix/bin/")));
    EXPECT_EQ(editor.WorkFolder, q(dir.file("data/vantors2/")));
    EXPECT_TRUE(std::filesystem::is_directory(player + "Maps"))
        << "the first start makes the player's folder";
    // The first call copies the shipped table byte for byte.
    ASSERT_TRUE(PreparePlayerGraphicsTable(folders));
    EXPECT_EQ(readFile(player + "VTgfx.gtb"), table);
    picture(player + "Images/mine.tga");
    // Extends the copy with a second section, as a plug-in would. The call after it must succeed
    // and leave this text alone.
    writeFile(player + "VTgfx.gtb", table + "\r\n[mine.tga]\r\nbg_mine 0,0,8,8");
    ASSERT_TRUE(PreparePlayerGraphicsTable(folders));
    EXPECT_NE(readFile(player + "VTgfx.gtb"), table) << "the player's copy is made once, never overwritten";

    TSettings settings;
    settings.Programs << q(dir.file("prefix/bin/vantors2"));
    settings.SelectedProgram = 0;
    TSpriteList sprites;
    TVTMap map;
    const QString oldFolder = QDir::currentPath();
    const QString message = ProgramData::Load(settings, sprites, map, nullptr);
    // Loading changes the process's current folder, so it is read here and then put back before
    // the checks that follow.
    const QString current = QDir::currentPath();
    QDir::setCurrent(oldFolder);
    // An unset variable is not the same as an empty one, so each case is restored in its own way.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    // One sprite from each section. The picture terrain.tga exists only in the shipped folder and
    // mine.tga only in the player's, so both have images only if both folders are searched.
    ASSERT_EQ(sprites.Sprites.size(), 2u);
    for (const TSprite& s : sprites.Sprites)
        EXPECT_FALSE(s.Image.Display.isNull()) << s.Name.toStdString() << " has no picture";
    // currentPath() returns no trailing slash, so one is added to match.
    EXPECT_EQ(current + "/", q(player)) << "maps are saved from the player's folder";
    EXPECT_EQ(readFile(shipped + "VTgfx.gtb"), table);
}

}  // namespace
