/*
 * Turns the folders found through common/InstallFolders.h into the paths the editor uses: its own
 * folders, and the data folder and tables of a chosen game. FindEditorFolders and FindGameTables
 * look up an installation first, then hand it to From and GameTablesFor, which choose between the
 * player's and the shipped or program folders. PreparePlayerGraphicsTable stands apart and writes
 * to disk. Paths are joined by plain concatenation, so the folders passed in must already end with
 * a slash.
 */
#include "editor/core/EditorFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "editor/core/ProgramData.h"

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TEditorFolders TEditorFolders::BesideProgram(const QString& programFolder) {
    return From(installFoldersFor(programFolder.toStdString(), true, std::string()));
}

TEditorFolders TEditorFolders::From(const InstallFolders& folders) {
    TEditorFolders f;
    f.Installed = folders.installed;
    f.Install = folders;
    // Without a home folder an installed editor keeps its files where it was started.
    f.WorkFolder = q(folders.playerFolder.empty() ? folders.programFolder : folders.playerFolder);
    if (folders.installed && folders.playerFolder.empty())
        f.WorkFolder = QDir::currentPath() + QLatin1Char('/');
    f.PluginFolder = q(folders.pluginFolder);
    f.DocFile = q(folders.docFolder) + QStringLiteral("doc.html");
    f.GameProgram = q(folders.programFolder) + ProgramData::GameProgramName();
    return f;
}

TEditorFolders FindEditorFolders(const QString& programFolder) {
    const TEditorFolders folders = TEditorFolders::From(findInstallFolders(programFolder.toStdString()));
    // The player's folder is made on the first start, with the maps folder the game lists.
    if (folders.Installed) QDir().mkpath(folders.WorkFolder + QStringLiteral("Data/Maps"));
    return folders;
}

TGameTables GameTablesFor(const InstallFolders& game, bool playerHasWeapons, bool playerHasGraphics) {
    TGameTables t;
    if (!game.installed) {
        // Read as the built game reads them: from its data folder, made current.
        t.DataFolder = q(game.programFolder) + QStringLiteral("Data/");
        t.WeaponTable = QStringLiteral("VTwep.wtb");
        t.GraphicsTable = QStringLiteral("VTgfx.gtb");
        return t;
    }
    const QString shipped = q(game.shippedFolder) + QStringLiteral("Data/");
    // With no player folder this falls back to the shipped path, so the result is never a bare
    // relative "Data/".
    const QString player =
        game.playerFolder.empty() ? shipped : q(game.playerFolder) + QStringLiteral("Data/");
    // Decided by the folder's existence and not by the two flags, so the data folder can be the
    // player's while both tables are shipped ones.
    t.DataFolder = QFileInfo(player).isDir() ? player : shipped;
    t.WeaponTable = (playerHasWeapons ? player : shipped) + QStringLiteral("VTwep.wtb");
    t.GraphicsTable = (playerHasGraphics ? player : shipped) + QStringLiteral("VTgfx.gtb");
    // Only the player's table needs a second picture folder, since pictures absent from the
    // player's "Images" may still be among the shipped ones.
    if (playerHasGraphics) t.FallbackImages = shipped + QStringLiteral("Images/");
    return t;
}

TGameTables FindGameTables(const QString& gameProgram) {
    const InstallFolders game = findInstallFolders(QFileInfo(gameProgram).absolutePath().toStdString());
    const QString player = q(game.playerFolder) + QStringLiteral("Data/");
    // Without a player folder the path above is just "Data/", and a file under the current
    // directory would be mistaken for the player's copy.
    const bool known = game.installed && !game.playerFolder.empty();
    return GameTablesFor(game, known && QFileInfo(player + QStringLiteral("VTwep.wtb")).isFile(),
                         known && QFileInfo(player + QStringLiteral("VTgfx.gtb")).isFile());
}

bool PreparePlayerGraphicsTable(const InstallFolders& folders) {
    if (!folders.installed) return true;
    if (folders.playerFolder.empty()) return false;
    const QString data = q(folders.playerFolder) + QStringLiteral("Data/");
    if (!QDir().mkpath(data + QStringLiteral("Images"))) return false;
    const QString table = data + QStringLiteral("VTgfx.gtb");
    // An existing table is kept as it is, so pictures already added to it survive.
    if (QFileInfo::exists(table)) return true;
    // The copy takes over the source's permissions, and a shipped file may be read-only, so owner
    // write access is set explicitly.
    return QFile::copy(q(folders.shippedFolder) + QStringLiteral("Data/VTgfx.gtb"), table) &&
           QFile::setPermissions(table,
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}
