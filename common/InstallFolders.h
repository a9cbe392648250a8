#pragma once

#include <string>
#include <vector>

// Where the programs find what ships with them and where they keep the player's files.
//
// A program with a "Data" folder beside it runs as built: it reads and writes everything in its
// own folder. A program without one is installed as PREFIX/bin/PROGRAM: the shipped data is in
// PREFIX/share/vantors2 (its "Data" folder), the editor's plug-ins in PREFIX/lib/vantors2/Plugins
// and its guide in PREFIX/share/doc/vantors2, all read-only; the player's own files (log,
// preferences, bindings, screenshots, recordings, saved maps and pictures, the editor's data
// file) go to the player's folder, $XDG_DATA_HOME/vantors2, which also holds a "Data" folder of
// the player's files laid out like the shipped one. Every folder ends with "/".
struct InstallFolders {
    bool installed = false;
    std::string programFolder;  // the program's own folder
    std::string shippedFolder;  // the folder that holds the shipped "Data"
    std::string playerFolder;   // where the player's files go; empty when there is no home folder
    std::string pluginFolder;   // the editor's plug-ins
    std::string docFolder;      // the editor's guide
};

// The base folder of the player's data: $XDG_DATA_HOME when it is an absolute path, else
// HOME/.local/share for the first absolute home of homes (the environment's, then the account's);
// empty when there is none. Relative or empty values do not count.
std::string dataHomeFrom(const char* xdgDataHome, const std::vector<std::string>& homes);

// The folders of a program in programFolder (an absolute path), given whether a "Data" folder
// lies beside it and the base folder of the player's data.
InstallFolders installFoldersFor(const std::string& programFolder, bool dataBeside,
                                 const std::string& dataHome);

// installFoldersFor with what the disk and the environment say.
InstallFolders findInstallFolders(const std::string& programFolder);

// The path to read for a file named relative to the program's folders ("Data/Maps/arena.vtm"):
// the relative path itself as built, or, installed, in the player's folder (the current folder)
// when the player has it, else in the shipped folder.
std::string dataFileFor(const InstallFolders& folders, const std::string& relative, bool playerHasIt);
// dataFileFor, asking the disk whether the player has the file.
std::string findDataFile(const InstallFolders& folders, const std::string& relative);

// The folders to look in for the files of a data folder ("Data/Maps"), the player's first:
// only the relative folder as built, the player's and the shipped one installed.
std::vector<std::string> dataFolders(const InstallFolders& folders, const std::string& relative);

// A path named on the command line, taken from the folder the program was started in
// (startFolder ends with "/"); an absolute or empty path stays as it is.
std::string fromStartFolder(const std::string& startFolder, const std::string& path);
