#pragma once

#include <cstdint>
#include <string>

// Item kinds of a map placement. Other numbers are loaded, kept and written back unchanged.
constexpr std::int32_t kItemAmmo = 0;
constexpr std::int32_t kItemHealth = 1;
constexpr std::int32_t kItemArmour = 2;
constexpr std::int32_t kItemWeapon = 3;
constexpr std::int32_t kItemJetpack = 4;
constexpr std::int32_t kItemForeground = 5;
constexpr std::int32_t kItemBackground = 6;

// One item placement of a map. For weapons the name is a weapon table section, for the two
// decorations a sprite name, otherwise "None".
struct MapItem {
    std::int32_t kind = kItemHealth;
    float x = 400;
    float y = 200;
    std::string name = "None";
    // Not stored in the file: the sprite the name resolves to (0 for names not in the table),
    // set by GameMap::resolveSprites.
    int spriteId = 0;

    // The pickup state of a match, not stored in the file: every item shows up 100 ticks after
    // the map is loaded and 500 after each collection, and pulses while it is there.
    float pulse = 0;
    bool pulsingUp = true;
    float respawnTimer = 100;
    bool present = false;
};
