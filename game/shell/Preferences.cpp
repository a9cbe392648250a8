/*
 * Converts the preferences to and from a fixed 36-byte record. Reading and writing both go through
 * pack, which sets the layout: the name in bytes 0 to 23, the quality in 24 to 27 and five flags
 * in 28 to 32. readBytes must use the same offsets.
 */
#include "game/shell/Preferences.h"

#include <cstdio>
#include <cstring>

#include "common/FileRead.h"
#include "common/FileReplace.h"
#include "game/platform/LittleEndian.h"

namespace {

// The record as its 36 bytes.
void pack(const Preferences& p, std::uint8_t* bytes) {
    // Bytes 33 to 35 belong to no field and stay zero from here.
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

bool Preferences::read(const std::string& path, std::string* error) {
    std::FILE* file = openRegularFile(path, error);
    if (file == nullptr) return false;
    std::uint8_t bytes[kFileSize];
    // A short read is no failure; got tells readBytes how much to lay over the present values.
    std::size_t got = std::fread(bytes, 1, kFileSize, file);
    std::fclose(file);
    readBytes(bytes, got);
    return true;
}

void Preferences::readBytes(const std::uint8_t* data, std::size_t size) {
    // Start from the record as it stands, so a short file changes only the bytes it holds.
    std::uint8_t bytes[kFileSize];
    pack(*this, bytes);
    std::memcpy(bytes, data, size < kFileSize ? size : kFileSize);
    std::string name;
    // Bytes outside printable ASCII are skipped without ending the name, so "Bo", a tab and "b"
    // read as "Bob".
    for (std::size_t i = 0; i < kNameSize && bytes[i] != 0; ++i)
        if (bytes[i] >= 0x20 && bytes[i] < 0x7f && name.size() < kMaxNameLength)
            name.push_back(char(bytes[i]));
    setName(name);
    graphicsQuality = loadI32(bytes + 24);
    if (graphicsQuality < 0) graphicsQuality = 0;
    if (graphicsQuality > 2) graphicsQuality = 2;
    dynamicEffectsScaling = bytes[28] != 0;
    soundOn = bytes[29] != 0;
    musicOn = bytes[30] != 0;
    botChat = bytes[31] != 0;
    arcadeMode = bytes[32] != 0;
}

bool Preferences::write(const std::string& path, std::string* error) const {
    std::uint8_t bytes[kFileSize];
    pack(*this, bytes);
    return replaceFileContents(path, bytes, kFileSize, error);
}

std::string Preferences::name() const {
    return std::string(playerName, strnlen(playerName, kNameSize));
}

void Preferences::setName(const std::string& name) {
    std::memset(playerName, 0, kNameSize);
    // At most 23 bytes are copied, so the last byte keeps the zero from memset: a 30-character
    // name loses its last seven.
    std::memcpy(playerName, name.data(), name.size() < kNameSize ? name.size() : kNameSize - 1);
}
