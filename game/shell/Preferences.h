#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The player's preferences, stored as one 36-byte record: the whole of "Data/Prefs.dat".
struct Preferences {
    static constexpr std::size_t kFileSize = 36;
    static constexpr std::size_t kNameSize = 24;
    // The longest name the options menu edits; longer names from a file are cut to it.
    static constexpr std::size_t kMaxNameLength = 14;

    char playerName[kNameSize] = "Player";
    std::int32_t graphicsQuality = 2;  // 0 Low, 1 Medium, 2 High
    bool dynamicEffectsScaling = false;
    bool soundOn = true;
    bool musicOn = true;
    bool botChat = false;
    bool arcadeMode = false;

    // Reads the record; a short file overwrites only the bytes it holds. False when the file
    // does not open (it must be a regular file), and error, when given, says why.
    bool read(const std::string& path, std::string* error = nullptr);
    // The same from bytes already read: at most the record's 36 bytes count. The name is read
    // up to its first NUL or the end of its field, loses every byte outside printable ASCII and
    // is cut to kMaxNameLength characters, so it always ends with its NUL when written back;
    // a graphics quality outside 0..2 is held to that range.
    void readBytes(const std::uint8_t* bytes, std::size_t size);
    // Writes the record in one piece, replacing the old file only once the new one is wholly
    // written (a full disk leaves the old file); false when that fails, and error, when given,
    // says why.
    bool write(const std::string& path, std::string* error = nullptr) const;

    // The name field up to its first NUL (never past the field).
    std::string name() const;
    // Copies a name into the field, cut to fit with its NUL.
    void setName(const std::string& name);
};
