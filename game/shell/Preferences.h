#pragma once

#include <cstdint>
#include <string>

// The player's preferences, stored as one 36-byte record: the whole of "Data/Prefs.dat".
struct Preferences {
    static constexpr std::size_t kFileSize = 36;
    static constexpr std::size_t kNameSize = 24;

    char playerName[kNameSize] = "Player";
    std::int32_t graphicsQuality = 2;  // 0 Low, 1 Medium, 2 High
    bool dynamicEffectsScaling = false;
    bool soundOn = true;
    bool musicOn = true;
    bool botChat = false;
    bool arcadeMode = false;

    // Reads the record; a short file overwrites only the bytes it holds. False when the file
    // does not open.
    bool read(const std::string& path);
    // Writes the record in one piece; false when the file cannot be created.
    bool write(const std::string& path) const;

    // The name field up to its first NUL (never past the field).
    std::string name() const;
    // Copies a name into the field, cut to fit with its NUL.
    void setName(const std::string& name);
};
