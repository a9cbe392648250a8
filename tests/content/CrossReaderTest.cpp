// The game and the editor read the same map files with their own code: each reads what the
// other writes to the same records, the bounce bytes included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/core/VTMapUnit.h"
#include "editor/core/VTSpriteUnit.h"
#include "game/platform/Log.h"
#include "game/platform/NullRenderer.h"
#include "game/platform/SpriteTable.h"
#include "game/platform/TextFile.h"
#include "game/platform/TgaImage.h"
#include "game/weapons/WeaponTable.h"
#include "game/world/GameMap.h"
#include "tests/support/TestPaths.h"

namespace {

// The game keeps the eight bounce bytes as two floats, the editor as one double.
double asDouble(float bounceX, float bounceY) {
    unsigned char bytes[8];
    std::memcpy(bytes, &bounceX, 4);
    std::memcpy(bytes + 4, &bounceY, 4);
    double d;
    std::memcpy(&d, bytes, 8);
    return d;
}

void expectSameRecords(const GameMap& game, const TVTMap& editor, const std::string& what) {
    EXPECT_EQ(game.mapTitle(), editor.Name.toStdString()) << what;
    ASSERT_EQ(game.platforms().size(), editor.Platforms.size()) << what;
    for (std::size_t i = 0; i < editor.Platforms.size(); ++i) {
        const Platform& g = game.platforms()[i];
        const RPlatform& e = editor.Platforms[i];
        EXPECT_EQ(g.left, e.X) << what << " platform " << i;
        EXPECT_EQ(g.top, e.Y) << what << " platform " << i;
        EXPECT_EQ(g.right, e.X2) << what << " platform " << i;
        EXPECT_EQ(g.bottom, e.Y2) << what << " platform " << i;
        double bounce = asDouble(g.bounceX, g.bounceY);
        EXPECT_EQ(std::memcmp(&bounce, &e.Bounce, 8), 0) << what << " platform " << i;
    }
    ASSERT_EQ(game.spawnPoints().size(), editor.Spawnpoints.size()) << what;
    for (std::size_t i = 0; i < editor.Spawnpoints.size(); ++i) {
        EXPECT_EQ(game.spawnPoints()[i].x, editor.Spawnpoints[i].X) << what;
        EXPECT_EQ(game.spawnPoints()[i].y, editor.Spawnpoints[i].Y) << what;
        EXPECT_EQ(game.spawnPoints()[i].kind, editor.Spawnpoints[i].Type) << what;
    }
    ASSERT_EQ(game.items().size(), editor.Items.size()) << what;
    for (std::size_t i = 0; i < editor.Items.size(); ++i) {
        EXPECT_EQ(std::uint32_t(game.items()[i].kind), editor.Items[i].Type) << what;
        EXPECT_EQ(game.items()[i].x, editor.Items[i].X) << what;
        EXPECT_EQ(game.items()[i].name, editor.Items[i].Name.toStdString()) << what;
    }
}

TEST(CrossReader, TheEditorReadsTheShippedMapsTheGameWrote) {
    const std::string maps = std::string(std::getenv("VT_RUN_DIR")) + "/Data/Maps";
    for (const std::string& name : listFiles(maps, ".vtm")) {
        GameMap game;
        ASSERT_TRUE(game.readMap(readFile(maps + "/" + name))) << name;
        TVTMap editor;
        ASSERT_TRUE(editor.LoadFromFile(QString::fromStdString(maps + "/" + name))) << name;
        expectSameRecords(game, editor, name);
        // And what the editor writes back, the game reads to the same records.
        QByteArray bytes = editor.SaveToData();
        GameMap again;
        ASSERT_TRUE(again.readMap(std::string_view(bytes.constData(), std::size_t(bytes.size())))) << name;
        expectSameRecords(again, editor, name + " written by the editor");
    }
}

// The editor core loads the shipped Data folder as a game installation: every weapon of the
// game's table with its picture, the fixed pictures as whole files the size of the game's
// sprites, and every weapon and decoration of every shipped map matched, with no error line.
TEST(CrossReader, TheEditorLoadsTheShippedDataAsAGameInstallation) {
    const std::string data = std::string(std::getenv("VT_RUN_DIR")) + "/Data";
    ScopedCurrentDir cwd(data);
    QStringList log;
    TSpriteList list;
    list.Log = &log;
    ASSERT_TRUE(list.LoadTables("VTwep.wtb", "VTgfx.gtb"));

    MemoryLog gameLog;
    WeaponTable weapons;
    ASSERT_TRUE(weapons.load("VTwep.wtb", gameLog));
    ASSERT_EQ(list.Weapons.size(), weapons.defs().size());
    for (std::size_t i = 0; i < list.Weapons.size(); ++i) {
        EXPECT_EQ(list.Weapons[i].Name.toStdString(), weapons.defs()[i].sectionName());
        EXPECT_GE(list.Weapons[i].SpriteIndex, 0) << list.Weapons[i].Name.toStdString();
    }

    NullRenderer renderer(gameLog);
    SpriteTable sprites(renderer, gameLog);
    sprites.addImageFolder(".");
    ASSERT_TRUE(sprites.loadTable("VTgfx.gtb"));
    for (std::size_t slot = 0; slot < TSpriteList::FixedNames.size(); ++slot) {
        const TTga& image = list.FixedImages[slot];
        const char* name = TSpriteList::FixedNames[slot];
        ASSERT_TRUE(image.Loaded) << name;
        const Sprite* sprite = sprites.sprite(sprites.spriteIndex(name));
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(image.Display.width(), sprite->px2 - sprite->px1) << name << " is not a file of its own";
        EXPECT_EQ(image.Display.height(), sprite->py2 - sprite->py1) << name << " is not a file of its own";
    }
    EXPECT_GE(list.Sprites.size(), 40u);

    for (const std::string& name : listFiles("Maps", ".vtm")) {
        TVTMap map;
        ASSERT_TRUE(map.LoadFromFile(QString::fromStdString("Maps/" + name))) << name;
        list.MatchMapItems(map);
        for (const RItem& item : map.Items) {
            if (item.Type == ItemWeapon || item.Type == ItemForeground || item.Type == ItemBackground) {
                EXPECT_GE(item.SpriteIndex, 0) << name << " " << item.Name.toStdString();
            }
        }
    }
    for (const QString& line : log) EXPECT_FALSE(line.contains("-Error")) << line.toStdString();
    for (const QString& line : log) EXPECT_FALSE(line.contains("-Warning")) << line.toStdString();
}

// The shipped weapon table is written in the form the editor reads too: it lists every section
// with the sprite it names, and every weapon pickup of the shipped maps finds its weapon.
TEST(CrossReader, TheEditorReadsTheShippedWeaponTableAndMatchesEveryWeaponPickup) {
    const std::string data = std::string(std::getenv("VT_RUN_DIR")) + "/Data";
    TSpriteList list;
    ASSERT_TRUE(list.LoadTables(QString::fromStdString(data + "/VTwep.wtb"),
                                QString::fromStdString(data + "/VTgfx.gtb")));
    ASSERT_EQ(list.Weapons.size(), 11u);
    EXPECT_EQ(list.Weapons[0].Name, QStringLiteral("Platinum"));
    EXPECT_EQ(list.Weapons[0].Sprite, QStringLiteral("pistol"));
    for (const RWeapon& weapon : list.Weapons) EXPECT_GE(weapon.SpriteIndex, 0) << weapon.Name.toStdString();
    for (const char* name : {"arena.vtm", "towers.vtm"}) {
        TVTMap map;
        ASSERT_TRUE(map.LoadFromFile(QString::fromStdString(data + "/Maps/" + name))) << name;
        list.MatchMapItems(map);
        for (const RItem& item : map.Items) {
            if (item.Type == ItemWeapon) {
                EXPECT_GE(item.SpriteIndex, 0) << name << " " << item.Name.toStdString();
            }
        }
    }
}

// Every shipped picture keeps to the texture rules (uncompressed true colour of 24 or 32 bits,
// power-of-two sides up to 512) and reads in the editor to the same size.
TEST(CrossReader, EveryShippedPictureReadsAsATextureAndInTheEditor) {
    const std::string images = std::string(std::getenv("VT_RUN_DIR")) + "/Data/Images";
    auto files = listFiles(images, ".tga");
    ASSERT_GE(files.size(), 10u);
    for (const std::string& name : files) {
        TgaImage texture;
        ASSERT_EQ(readTgaFile(images + "/" + name, texture), kTgaOk) << name;
        TTga picture;
        ASSERT_TRUE(picture.LoadFromFile(QString::fromStdString(images + "/" + name))) << name;
        EXPECT_EQ(picture.Display.width(), texture.width) << name;
        EXPECT_EQ(picture.Display.height(), texture.height) << name;
    }
}

}  // namespace
