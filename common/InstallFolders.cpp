/*
 * Works out the folders a program reads from and writes to, and turns relative names into paths
 * inside them. findInstallFolders gathers the facts from the disk and the environment and hands
 * them to installFoldersFor, which only joins strings; nothing here creates a folder. The
 * resulting InstallFolders is then passed to the file lookups, where its installed flag decides
 * whether the shipped folder is considered at all.
 */
#include "common/InstallFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// An empty folder becomes "/", the root, so a caller for which empty means "none" must test for
// that first.
std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The folder above an absolute folder ("/usr/bin/" gives "/usr/"); the root stays the root.
std::string parentOf(const std::string& folder) {
    // The trailing slashes must go first: parent_path of "/usr/bin/" is "/usr/bin", while that of
    // "/usr/bin" is "/usr".
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    return withSlash(std::filesystem::path(trimmed).parent_path().string());
}

bool absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// The home folder of the account the program runs as, from the user database.
std::string accountHome() {
    // sysconf gives -1 when the system states no limit. A record too long for the buffer makes
    // getpwuid_r fail, which ends in an empty result.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? std::size_t(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return std::string();
    // pw_dir points into buffer, so the text is copied into the returned string before buffer goes
    // away.
    return found->pw_dir;
}

}  // namespace

std::string dataHomeFrom(const char* xdgDataHome, const std::vector<std::string>& homes) {
    if (absolute(xdgDataHome)) return withSlash(xdgDataHome);
    for (const std::string& home : homes)
        if (absolute(home.c_str())) return withSlash(home) + ".local/share/";
    return std::string();
}

InstallFolders installFoldersFor(const std::string& programFolder, bool dataBeside,
                                 const std::string& dataHome) {
    InstallFolders f;
    f.programFolder = withSlash(programFolder);
    f.installed = !dataBeside;
    if (!f.installed) {
        f.shippedFolder = f.playerFolder = f.programFolder;
        f.pluginFolder = f.programFolder + "Plugins/";
        f.docFolder = f.programFolder + "Doc/";
        return f;
    }
    const std::string prefix = parentOf(f.programFolder);
    f.shippedFolder = prefix + "share/vantors2/";
    f.pluginFolder = prefix + "lib/vantors2/Plugins/";
    f.docFolder = prefix + "share/doc/vantors2/";
    // Without this test an empty dataHome would give "/vantors2/" instead of the empty folder that
    // means there is none.
    if (!dataHome.empty()) f.playerFolder = withSlash(dataHome) + "vantors2/";
    return f;
}

InstallFolders findInstallFolders(const std::string& programFolder) {
    std::error_code ec;
    const bool dataBeside = std::filesystem::is_directory(withSlash(programFolder) + "Data", ec);
    if (dataBeside) return installFoldersFor(programFolder, true, std::string());
    const char* home = std::getenv("HOME");
    // An unset HOME is passed as "", which absolute refuses, so the account's home is tried next.
    return installFoldersFor(programFolder, false,
                             dataHomeFrom(std::getenv("XDG_DATA_HOME"), {home ? home : "", accountHome()}));
}

std::string dataFileFor(const InstallFolders& folders, const std::string& relative, bool playerHasIt) {
    if (!folders.installed || playerHasIt) return relative;
    return folders.shippedFolder + relative;
}

std::string findDataFile(const InstallFolders& folders, const std::string& relative) {
    if (!folders.installed) return relative;
    std::error_code ec;
    // The relative path is looked up from the current folder; an error from exists counts as the
    // player not having the file.
    return dataFileFor(folders, relative, std::filesystem::exists(relative, ec));
}

std::vector<std::string> dataFolders(const InstallFolders& folders, const std::string& relative) {
    if (!folders.installed) return {relative};
    return {relative, folders.shippedFolder + relative};
}

std::string fromStartFolder(const std::string& startFolder, const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return withSlash(startFolder) + path;
}
