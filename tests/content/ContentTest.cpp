// The generated Data folder of the runnable folder, read with the game's own readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "game/anim/AnimationFile.h"
#include "game/platform/BindingPresets.h"
#include "game/platform/InputSystem.h"
#include "game/platform/Log.h"
#include "game/platform/MemoryAudioDevice.h"
#include "game/platform/NullRenderer.h"
#include "game/platform/SoundSystem.h"
#include "game/platform/SpriteTable.h"
#include "game/platform/TextFile.h"
#include "game/platform/TgaImage.h"
#include "game/platform/WaveFile.h"
#include "game/weapons/WeaponKeys.h"
#include "game/weapons/WeaponKind.h"
#include "game/weapons/WeaponTable.h"
#include "game/world/GameMap.h"
#include "tests/content/GameNames.h"
#include "tests/support/TestPaths.h"

namespace {

std::string dataDir() {
    return std::string(std::getenv("VT_RUN_DIR")) + "/Data";
}

TEST(Content, EverySpriteTheGameNamesIsInTheGraphicsTable) {
    ScopedCurrentDir cwd(std::getenv("VT_RUN_DIR"));
    MemoryLog log;
    NullRenderer renderer(log);
    SpriteTable sprites(renderer, log);
    sprites.addImageFolder("Data");
    sprites.addImageFolder("Data/MapObjects");
    ASSERT_TRUE(sprites.loadTable("Data/VTgfx.gtb"));
    std::vector<const char*> names(kGameSprites.begin(), kGameSprites.end());
    names.insert(names.end(), kEditorSprites.begin(), kEditorSprites.end());
    for (const char* name : names) {
        int index = sprites.spriteIndex(name);
        const Sprite* sprite = sprites.sprite(index);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(index, 0) << name << " is missing (index 0 stands in for missing names)";
        EXPECT_GT(sprite->px2, sprite->px1) << name;
    }
    // The head is drawn at its own size with its top-left corner beside the neck: 8 x 8.
    const Sprite* head = sprites.sprite(sprites.spriteIndex("Head"));
    EXPECT_EQ(head->px2 - head->px1, 8);
    EXPECT_EQ(head->py2 - head->py1, 8);
    // The helmet is drawn 5 left of the head's corner and 2 above it, so it is 10 wide.
    const Sprite* helmet = sprites.sprite(sprites.spriteIndex("helmet"));
    EXPECT_EQ(helmet->px2 - helmet->px1, 10);
    // Pickups are drawn at their own size (armour a quarter larger): 16 to 24 units.
    for (const char* name : {"pwr_ammo", "pwr_health", "pwr_armour", "pwr_jetpack"}) {
        const Sprite* pickup = sprites.sprite(sprites.spriteIndex(name));
        EXPECT_GE(pickup->px2 - pickup->px1, 16) << name;
        EXPECT_LE(pickup->px2 - pickup->px1, 24) << name;
        EXPECT_GE(pickup->py2 - pickup->py1, 12) << name;
    }
    for (const std::string& line : log.lines) EXPECT_EQ(line.rfind("Couldn't", 0), std::string::npos) << line;
}

// The shipped keys need no numpad: they are the keyboard-and-mouse preset.
TEST(Content, TheShippedBindingsAreTheKeyboardAndMousePreset) {
    MemoryLog log;
    InputSystem input(log, nullptr);
    input.loadBindings(dataDir() + "/binds.cfg");
    for (int a = 0; a < Action::Count; ++a)
        EXPECT_EQ(input.keyOfAction(a), BindingPresets::kKeyboardAndMouse[std::size_t(a)]) << a;
}

TEST(Content, EverySoundOfTheTableLoads) {
    ScopedCurrentDir cwd(std::getenv("VT_RUN_DIR"));
    MemoryLog log;
    SoundSystem sound(log, std::make_unique<MemoryAudioDevice>());
    sound.loadSoundTable("Data/VTsnd.stb");
    ASSERT_GT(sound.soundCount(), 0);
    for (int id = 0; id < sound.soundCount(); ++id) EXPECT_TRUE(sound.isLoaded(id)) << sound.soundPath(id);
    for (const char* name : kGameSounds)
        EXPECT_GE(sound.findSound(std::string("Data/Sound/") + name), 0) << name;
}

TEST(Content, EveryShippedMapReadsWithPlatformsAndSpawnPoints) {
    auto maps = listFiles(dataDir() + "/Maps", ".vtm");
    ASSERT_GE(maps.size(), 2u);
    for (const std::string& name : maps) {
        GameMap map;
        ASSERT_TRUE(map.readMap(readFile(dataDir() + "/Maps/" + name))) << name;
        EXPECT_FALSE(map.platforms().empty()) << name;
        EXPECT_GE(map.spawnPointCount(), 4) << name;
        EXPECT_LT(map.bounds().left, map.bounds().right) << name;
    }
}

// Every shipped map and picture cut short anywhere is refused by its reader; animation and WAV
// files keep what is there (a file cut while it was written); every text table cut short reads
// no more than the whole table. Long files are cut at a spread of places.
TEST(Content, EveryShippedFileCutShortIsRefusedOrReadsLess) {
    auto cuts = [](std::size_t size) {
        std::vector<std::size_t> at;
        for (std::size_t n = 0; n < size; n += n < 256 ? 1 : 97) at.push_back(n);
        at.push_back(size - 1);
        return at;
    };
    for (const std::string& name : listFiles(dataDir() + "/Maps", ".vtm")) {
        const std::string bytes = readFile(dataDir() + "/Maps/" + name);
        for (std::size_t n : cuts(bytes.size())) {
            GameMap map;
            EXPECT_FALSE(map.readMap(std::string_view(bytes).substr(0, n))) << name << " " << n;
        }
    }
    // An animation file is read while it lasts: a cut is refused, or each animation is either
    // as the whole file has it or as it was before the read.
    auto checkAnimations = [&](auto set, const char* name) {
        const std::string bytes = readFile(dataDir() + "/" + name);
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        auto whole = set;
        ASSERT_TRUE(readSet(whole, data, bytes.size())) << name;
        for (std::size_t n : cuts(bytes.size())) {
            auto cut = set;
            if (!readSet(cut, data, n)) continue;
            for (std::size_t i = 0; i < cut.animations.size(); ++i) {
                const std::size_t frames = cut.animations[i].frames.size();
                EXPECT_TRUE(frames == whole.animations[i].frames.size() ||
                            frames == set.animations[i].frames.size())
                    << name << " " << n << " " << i;
            }
        }
    };
    checkAnimations(LowerAnimationSet{}, "LDefault.vtv");
    checkAnimations(UpperAnimationSet{}, "UDefault.vtv");
    for (const std::string& name : listFiles(dataDir() + "/Images", ".tga")) {
        const std::string bytes = readFile(dataDir() + "/Images/" + name);
        for (std::size_t n : cuts(bytes.size())) {
            TgaImage image;
            EXPECT_NE(decodeTga(reinterpret_cast<const std::uint8_t*>(bytes.data()), n, image), kTgaOk)
                << name << n;
        }
    }
    for (const std::string& name : listFiles(dataDir() + "/Sound", ".wav")) {
        const std::string bytes = readFile(dataDir() + "/Sound/" + name);
        for (std::size_t n : cuts(bytes.size())) {
            WaveFile wave;
            if (wave.parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), n)) {
                EXPECT_LE(wave.dataSize(), n) << name << " " << n;
            }
        }
    }
    MemoryLog log;
    WeaponTable whole;
    ASSERT_TRUE(whole.load(dataDir() + "/VTwep.wtb", log));
    const std::string table = readFile(dataDir() + "/VTwep.wtb");
    for (std::size_t n : cuts(table.size())) {
        WeaponTable cut;
        cut.loadText(std::string_view(table).substr(0, n), "VTwep.wtb", log);
        EXPECT_LE(cut.size(), whole.size()) << n;
    }
}

TEST(Content, TheWeaponTableHasEveryKindWithEveryKeyAndItsSpritesAndSoundsResolve) {
    ScopedCurrentDir cwd(std::getenv("VT_RUN_DIR"));
    MemoryLog log;
    WeaponTable table;
    ASSERT_TRUE(table.load("Data/VTwep.wtb", log));
    NullRenderer renderer(log);
    SpriteTable sprites(renderer, log);
    sprites.addImageFolder("Data");
    sprites.addImageFolder("Data/MapObjects");
    ASSERT_TRUE(sprites.loadTable("Data/VTgfx.gtb"));
    SoundSystem sound(log, std::make_unique<MemoryAudioDevice>());
    sound.loadSoundTable("Data/VTsnd.stb");

    std::set<int> kinds;
    for (const WeaponDef& def : table.defs()) {
        kinds.insert(def.kind());
        EXPECT_NE(def.kind(), WeaponKind::kPlain) << def.sectionName();
        EXPECT_TRUE(missingWeaponKeys(def).empty()) << def.sectionName();
        EXPECT_FALSE(def.displayName().empty()) << def.sectionName();
        EXPECT_GT(sprites.spriteIndex(def.spriteName()), 0) << def.sectionName() << " " << def.spriteName();
        if (def.has("FireSound")) {
            EXPECT_GE(sound.findSound("Data/Sound/" + def.value("FireSound")), 0) << def.sectionName();
        }
        if (!def.value("BulletSprite").empty()) {
            EXPECT_GT(sprites.spriteIndex(def.value("BulletSprite")), 0) << def.sectionName();
        }
    }
    EXPECT_EQ(kinds.size(), 10u) << "one of each template";
    ASSERT_GE(table.findWeaponDef("Platinum"), 0);
    EXPECT_EQ(table.weaponDefAt(table.findWeaponDef("Platinum"))->kind(), WeaponKind::kPlatinum);
    // The sounds the weapons and effects name themselves.
    for (const char* name : {"PlatRld.wav", "GrenFire.wav", "Flamer.wav", "HitMan.wav", "Gib1.wav",
                             "die4.wav", "Pop.wav", "PwrHealth.wav"}) {
        EXPECT_GE(sound.findSound(std::string("Data/Sound/") + name), 0) << name;
    }

    // The form the map editor reads too: brackets alone on their line, "[End]" closing each
    // section, no blanks around "=".
    std::string text = readFile(dataDir() + "/VTwep.wtb");
    EXPECT_EQ(text.find(" ="), std::string::npos);
    EXPECT_EQ(text.find("= "), std::string::npos);
    EXPECT_EQ(text.find(';'), std::string::npos);
}

// Every shipped map places every kind of pickup, weapons of the table only, and decorations of
// both kinds whose pictures the graphics table holds.
TEST(Content, EveryShippedMapPlacesEveryKindOfItemAndOnlyNamesTheTablesHold) {
    ScopedCurrentDir cwd(std::getenv("VT_RUN_DIR"));
    MemoryLog log;
    WeaponTable table;
    ASSERT_TRUE(table.load("Data/VTwep.wtb", log));
    NullRenderer renderer(log);
    SpriteTable sprites(renderer, log);
    sprites.addImageFolder("Data");
    ASSERT_TRUE(sprites.loadTable("Data/VTgfx.gtb"));
    auto maps = listFiles("Data/Maps", ".vtm");
    EXPECT_GE(maps.size(), 8u);
    for (const std::string& name : maps) {
        GameMap map;
        ASSERT_TRUE(map.readMap(readFile("Data/Maps/" + name))) << name;
        EXPECT_NE(map.mapTitle(), "Noname") << name;
        std::set<int> kinds;
        std::set<std::string> weapons, decorations;
        for (const MapItem& item : map.items()) {
            kinds.insert(item.kind);
            if (item.kind == kItemWeapon) {
                weapons.insert(item.name);
                EXPECT_GE(table.findWeaponDef(item.name), 0) << name << " " << item.name;
            } else if (item.kind == kItemForeground || item.kind == kItemBackground) {
                decorations.insert(item.name);
                EXPECT_GT(sprites.spriteIndex(item.name), 0) << name << " " << item.name;
            }
        }
        for (int kind : {kItemAmmo, kItemHealth, kItemArmour, kItemWeapon, kItemJetpack, kItemForeground,
                         kItemBackground}) {
            EXPECT_TRUE(kinds.count(kind)) << name << " lacks item kind " << kind;
        }
        EXPECT_GE(weapons.size(), 8u) << name;
        EXPECT_GE(decorations.size(), 6u) << name;
    }
}

// The team maps give each team spawn points, red on the left and blue on the right.
TEST(Content, TeamMapsSpawnEachTeamOnItsOwnSide) {
    for (const char* name : {"towers.vtm", "frontline.vtm"}) {
        GameMap map;
        ASSERT_TRUE(map.readMap(readFile(dataDir() + "/Maps/" + name))) << name;
        const float middle = map.bounds().left + (map.bounds().right - map.bounds().left) / 2;
        int red = 0, blue = 0;
        for (const SpawnPoint& s : map.spawnPoints()) {
            if (s.kind == 1) {
                ++red;
                EXPECT_LT(s.x, middle) << name;
            } else if (s.kind == 2) {
                ++blue;
                EXPECT_GT(s.x, middle) << name;
            }
        }
        EXPECT_GE(red, 3) << name;
        EXPECT_EQ(red, blue) << name;
    }
}

// A map of bounce platforms has several, and a tall map is taller than two screens.
TEST(Content, TheBounceAndTheTallMapAreWhatTheyAreNamedFor) {
    GameMap bounce;
    ASSERT_TRUE(bounce.readMap(readFile(dataDir() + "/Maps/bounce.vtm")));
    int pads = 0;
    for (const Platform& p : bounce.platforms()) pads += p.bounceY != 0;
    EXPECT_GE(pads, 6);
    GameMap shaft;
    ASSERT_TRUE(shaft.readMap(readFile(dataDir() + "/Maps/shaft.vtm")));
    EXPECT_GT(shaft.bounds().bottom - shaft.bounds().top, 1200);
}

}  // namespace
