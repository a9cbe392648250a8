#pragma once

#include <QString>

#include "common/InstallFolders.h"

// The map editor's folders. Built, everything is in the editor's program folder: it becomes
// current, holds "VTMapEditor.dat", "Plugins" and "Doc". Installed (no "Data" beside the
// program), the player's folder becomes current and holds the data file; the plug-ins and the
// guide are the installed ones. Every folder ends with "/".
struct TEditorFolders {
    bool Installed = false;
    QString WorkFolder;      // made current; holds VTMapEditor.dat
    QString PluginFolder;    // the Plugins menu's libraries
    QString DocFile;         // the guide Help > Documentation opens
    QString GameProgram;     // the game looked for on the first start, beside the editor
    InstallFolders Install;  // the folders these come from

    static TEditorFolders BesideProgram(const QString& programFolder);
    static TEditorFolders From(const InstallFolders& folders);
};

// From what the disk and the environment say about the editor's folder; an installed editor's
// player folder is made, with "Data/Maps" in it.
TEditorFolders FindEditorFolders(const QString& programFolder);

// The files the editor reads from a game installation: its data folder (made current while the
// tables are read), the weapon and graphics tables, and the folder of pictures to look in after
// the graphics table's own "Images" (empty when there is none). Beside a built game they are
// the game's "Data"; for an installed game each table is the player's copy when there is one,
// else the shipped one.
struct TGameTables {
    QString DataFolder;
    QString WeaponTable;
    QString GraphicsTable;
    QString FallbackImages;
};
TGameTables GameTablesFor(const InstallFolders& game, bool playerHasWeapons, bool playerHasGraphics);
// GameTablesFor the game program at that path, asking the disk.
TGameTables FindGameTables(const QString& gameProgram);

// Installed: makes the player's "Data/Images" folder and copies the shipped graphics table into
// the player's "Data" when it is not there yet, so a plug-in that adds a picture extends the
// player's copy. False when that could not be done; nothing happens for a built editor.
bool PreparePlayerGraphicsTable(const InstallFolders& folders);
