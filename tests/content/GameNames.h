#pragma once

// Every sprite and sound name the game's code asks for by itself (names that come from the
// weapon table or a map are checked where those are read). NamesTest compares this list with
// the literals in the game's source, so a name added to the code without its picture or sound
// fails there.
#include <array>

// Sprites looked up with spriteId; "bloods%d" and "af%d" are asked for with 0..2 and 0..3.
inline constexpr std::array kGameSprites = {
    "Head",       "helmet",      "jetpack", "Cursor",  "VertSel",    "respawn",  "pwr_ammo", "pwr_health",
    "pwr_armour", "pwr_jetpack", "smoke1",  "spark",   "explosion1", "Flame01",  "flash01",  "bloods0",
    "bloods1",    "bloods2",     "mgshell", "sgshell", "grenade",    "c4charge", "rocket",   "laserspot",
    "af0",        "af1",         "af2",     "af3",     "crosshair",
};

// The printf-style sprite names of the code with how many numbers each is asked for with.
struct NumberedSprite {
    const char* format;
    int count;
};
inline constexpr std::array kNumberedSprites = {NumberedSprite{"bloods%d", 3}, NumberedSprite{"af%d", 4}};

// The map editor's fixed pictures, which the graphics table must name too.
inline constexpr std::array kEditorSprites = {"pwr_ammo",    "pwr_health", "pwr_armour", "plat",
                                              "pwr_jetpack", "foreground", "background"};

// Sounds played by name, besides the weapons' fire sounds.
inline constexpr std::array kGameSounds = {
    "menu1.wav",  "menu3.wav",     "pickup.wav",      "PwrHealth.wav",    "Explode.wav", "Jetpack.wav",
    "Flamer.wav", "PlatRld.wav",   "HitMan.wav",      "GrenFire.wav",     "Gib1.wav",    "die4.wav",
    "Pop.wav",    "MenuMusic.wav", "GameMusic01.wav", "GameMusicEnd.wav",
};

// The sounds played looped, whose end must join their start without a click.
inline constexpr std::array kLoopedSounds = {"MenuMusic.wav", "GameMusic01.wav", "Jetpack.wav", "Flamer.wav",
                                             "Blaster.wav"};
