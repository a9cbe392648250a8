#include "game/shell/Preferences.h"

#include <cstdio>
#include <cstring>

#include "game/platform/LittleEndian.h"

namespace {

// The record as its 36 bytes.
void pack(const Preferences& p, std::uint8_t* bytes) {
    std::memset(bytes, 0, Preferences::kFileSize);
    std::memcpy(bytes, p.playerName, Preferences::kNameSize);
    storeU32(bytes + 24, std::uint32_t(p.graphicsQuality));
    bytes[28] = p.dynamicEffectsScaling;
    bytes[29] = p.soundOn;
    bytes[30] = p.musicOn;
    bytes[31] = p.botChat;
    bytes[32] = p.arcadeMode;
}

}  // namespace

bool Preferences::read(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    // Start from the record as it stands, so a short file changes only the bytes it holds.
    std::uint8_t bytes[kFileSize];
    pack(*this, bytes);
    std::fread(bytes, 1, kFileSize, file);
    std::fclose(file);
    std::memcpy(playerName, bytes, kNameSize);
    playerName[kNameSize - 1] = '\0';  // a name without its NUL ends at the field
    graphicsQuality = loadI32(bytes + 24);
    dynamicEffectsScaling = bytes[28] != 0;
    soundOn = bytes[29] != 0;
    musicOn = bytes[30] != 0;
    botChat = bytes[31] != 0;
    arcadeMode = bytes[32] != 0;
    return true;
}

bool Preferences::write(const std::string& path) const {
    std::uint8_t bytes[kFileSize];
    pack(*this, bytes);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes, 1, kFileSize, file) == kFileSize;
    return std::fclose(file) == 0 && ok;
}

std::string Preferences::name() const { return std::string(playerName, strnlen(playerName, kNameSize)); }

void Preferences::setName(const std::string& name) {
    std::memset(playerName, 0, kNameSize);
    std::memcpy(playerName, name.data(), name.size() < kNameSize ? name.size() : kNameSize - 1);
}
