/*
 * Boils an installation down to version texts and file hashes, so that two machines can be
 * compared before they play together. handshakeOfFiles reads and hashes the map, the tables, the
 * animations and the bot files through the caller's locator. handshakeDifference compares two such
 * results and returns the first mismatch as a finished sentence, which HostSession uses to refuse
 * a joining client.
 */
#include "game/net/HandshakeCheck.h"

#include "common/BuildVersion.h"
#include "common/FileRead.h"
#include "game/net/NetProtocol.h"
#include "game/replay/Recording.h"

namespace {

// Big enough for every table and animation file the game ships; a larger one hashes as missing.
constexpr std::size_t kMaxHashedFile = 64u << 20;

// The size is optional: just the map's is kept, and with the hash it lets handshakeDifference tell
// an absent map from a changed one.
std::uint64_t hashOfFile(const std::string& path, std::uint32_t* size = nullptr) {
    std::string bytes;
    if (!readWholeFile(path, kMaxHashedFile, bytes)) {
        if (size) *size = 0;
        return 0;
    }
    if (size) *size = std::uint32_t(bytes.size());
    return mapHash(bytes);
}

}  // namespace

std::string programVersion() {
    return std::string("Vantors II ") + kBuildVersion + " (network play " + NetProtocol::kProtocolVersion +
           ")";
}

Handshake handshakeOfFiles(const DataFileLocator& dataFile, const std::string& mapName) {
    Handshake h;
    h.programVersion = programVersion();
    h.recordingVersion = RecordingFormat::kVersion;
    h.mapName = mapName;
    h.mapHash = hashOfFile(dataFile("Data/Maps/" + mapName), &h.mapSize);
    h.weaponTable = hashOfFile(dataFile("Data/VTwep.wtb"));
    h.graphicsTable = hashOfFile(dataFile("Data/VTgfx.gtb"));
    h.soundTable = hashOfFile(dataFile("Data/VTsnd.stb"));
    h.lowerAnimation = hashOfFile(dataFile("Data/LDefault.vtv"));
    h.upperAnimation = hashOfFile(dataFile("Data/UDefault.vtv"));
    // The three bot files as one: chat lines, responses, definitions.
    std::string bots;
    // Each file's length goes in front of its bytes so that the borders count in the hash: files
    // holding "ab" and "c" give 2:ab1:c, while "a" and "bc" give 1:a2:bc. Joined bare, both would
    // be abc.
    for (const char* name : {"Chat.cfg", "Response.cfg", "Bots.cfg"}) {
        std::string bytes;
        readWholeFile(dataFile(std::string("Data/BotFiles/") + name), kMaxHashedFile, bytes);
        bots += std::to_string(bytes.size()) + ":" + bytes;
    }
    h.botFiles = mapHash(bots);
    return h;
}

std::string handshakeDifference(const Handshake& host, const Handshake& mine) {
    if (host.programVersion != mine.programVersion)
        return "The host runs " + host.programVersion + ", this is " + mine.programVersion + ".";
    if (host.recordingVersion != mine.recordingVersion)
        return "The host records format version " + std::to_string(host.recordingVersion) +
               ", this game version " + std::to_string(mine.recordingVersion) + ".";
    if (host.mapName != mine.mapName) return "The host plays " + host.mapName + ", which you do not have.";
    // Size and hash both 0 is hashOfFile's mark for a map it could not read. It is tested before
    // the comparison below, which would call a missing map a different one.
    if (mine.mapSize == 0 && mine.mapHash == 0)
        return "The host plays " + host.mapName + ", which you do not have.";
    if (host.mapSize != mine.mapSize || host.mapHash != mine.mapHash)
        return "The host plays " + host.mapName + ", which differs from yours.";
    struct File {
        std::uint64_t Handshake::*hash;
        const char* what;
    };
    static constexpr File kFiles[] = {
        {&Handshake::weaponTable, "weapon table differs"},
        {&Handshake::graphicsTable, "graphics table differs"},
        {&Handshake::soundTable, "sound table differs"},
        {&Handshake::lowerAnimation, "lower-body animation file differs"},
        {&Handshake::upperAnimation, "upper-body animation file differs"},
        {&Handshake::botFiles, "bot files differ"},
    };
    // Hashes alone decide here, so a file that neither machine can read compares as equal, 0
    // against 0.
    for (const File& f : kFiles)
        if (host.*f.hash != mine.*f.hash) return std::string("The host's ") + f.what + " from yours.";
    return {};
}
