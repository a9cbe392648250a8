/*
 * The tests write small weapon and graphics tables and a picture into a temporary game folder,
 * load them into a sprite list, and check the sprites, the weapons' sprite indexes and the log.
 * Loading reads the weapons, then the graphics, and then joins the two by sprite name. Later tests
 * fill the list by hand to match map items against it, and check the picture for unknown items.
 * The log is compared word for word, so its wording is part of what is tested.
 */
#include "editor/core/VTSpriteUnit.h"

#include <gtest/gtest.h>

#include "tests/support/TestPaths.h"

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// A game installation's Data folder with one 64 x 32 image, weapons.tga.
class Installation {
public:
    // Must stay the first member: members are initialised in the order they are declared, and both
    // paths below are built from it.
    TempDir dir;
    QString weapons = q(dir.file("Data/VTwep.wtb"));
    QString graphics = q(dir.file("Data/VTgfx.gtb"));

    Installation(const std::string& weaponTable, const std::string& graphicsTable,
                 const std::string& imageName = "weapons.tga") {
        writeFile(weapons.toStdString(), weaponTable);
        writeFile(graphics.toStdString(), graphicsTable);
        TTga image;
        image.Colour = QImage(64, 32, QImage::Format_RGB32);
        image.Colour.fill(qRgb(10, 20, 30));
        image.Alpha = QImage(64, 32, QImage::Format_RGB32);
        image.Alpha.fill(qRgb(255, 0, 0));
        // Makes the parent folders as well, and is no error when Data already exists.
        std::filesystem::create_directories(dir.path() / "Data/Images");
        image.SaveTga(q(dir.file("Data/Images/" + imageName)));
    }
};

// A region is left, top, right, bottom, with the last two outside it, so this one is 32 wide and
// 16 high.
const char* const PistolGraphics = "[weapons.tga]\r\npistol 0,0,32,16\r\n";

TEST(SpriteListTables, OneWeaponAndOneSprite) {
    Installation data("[Pistol]\r\nSprite=pistol\r\n[End]\r\n", PistolGraphics);
    TSpriteList list;
    QStringList log;
    // The list keeps a pointer to the log, so the log has to live as long as the list writes to
    // it. Without one, loading works the same but reports nothing.
    list.Log = &log;
    ASSERT_TRUE(list.LoadTables(data.weapons, data.graphics));
    ASSERT_EQ(list.Weapons.size(), 1u);
    EXPECT_EQ(list.Weapons[0].Name, QStringLiteral("Pistol"));
    // An index into Sprites, where -1 means that the weapon has no picture.
    EXPECT_EQ(list.Weapons[0].SpriteIndex, 0);
    EXPECT_EQ(list.Weapons[0].ItemType, 3);
    ASSERT_EQ(list.Sprites.size(), 1u);
    EXPECT_EQ(list.Sprites[0].Image.Display.size(), QSize(32, 16));
    EXPECT_TRUE(list.Sprites[0].Image.Colour.isNull()) << "sprites keep only the display bitmap";
    // The order shows the three passes of LoadTables: weapon table, graphics table, matching. An
    // empty line ends each pass.
    const QStringList expected = {data.weapons + " opened",
                                  "Weapon: Pistol(pistol)",
                                  data.weapons + " closed",
                                  "",
                                  data.graphics + " opened",
                                  "Sprite: pistol(weapons.tga)",
                                  data.graphics + " closed",
                                  "",
                                  "Matching VTwep.wtb weapons to VTgfx.gtb sprites",
                                  "Match: Pistol(pistol) = weapons.tga",
                                  "Complete",
                                  ""};
    EXPECT_EQ(log, expected);
}

// One weapon table, loaded against PistolGraphics, with the weapons that should come out of it.
struct WeaponCase {
    const char* what;
    const char* table;
    std::vector<std::pair<QString, qint32>> weapons;  // name and sprite index
    const char* logLine;                              // a line the log must hold, or ""
};

TEST(SpriteListTables, WeaponTableIsReadLeniently) {
    // A weapon is stored only when its [End] is reached. A new header before that discards the
    // open section, which is why Old is missing. A weapon without a usable sprite is still listed,
    // with index -1. Names that differ only in case match, with a warning.
    const WeaponCase cases[] = {
        {"blanks around the equals sign", "[Pistol]\nSprite = pistol \n[End]\n", {{"Pistol", 0}}, ""},
        {"upper-case end line and key", "  [Pistol]  \nSPRITE=pistol\n[END]", {{"Pistol", 0}}, ""},
        {"sprite spelt with a capital",
         "[Pistol]\nSprite=Pistol\n[End]\n",
         {{"Pistol", 0}},
         "Match: Pistol(Pistol) = weapons.tga(pistol)      -Warning case difference"},
        {"unclosed section dropped",
         "[Old]\nSprite=pistol\n[Pistol]\nSprite=pistol\n[End]\n",
         {{"Pistol", 0}},
         ""},
        {"end line without a section", "[End]\n", {}, "Weapon: -Error [End] found without [WEAPONTAG]"},
        {"no sprite declared",
         "[Knife]\n;Sprite\n[End]\n",
         {{"Knife", -1}},
         "Weapon: Knife()      -Error Sprite not declared"},
        {"sprite missing from the graphics table", "[Laser]\nSprite=beam\n[End]\n", {{"Laser", -1}}, ""},
    };
    for (const WeaponCase& c : cases) {
        Installation data(c.table, PistolGraphics);
        TSpriteList list;
        QStringList log;
        list.Log = &log;
        ASSERT_TRUE(list.LoadTables(data.weapons, data.graphics)) << c.what;
        ASSERT_EQ(list.Weapons.size(), c.weapons.size()) << c.what;
        for (size_t i = 0; i < c.weapons.size(); ++i) {
            EXPECT_EQ(list.Weapons[i].Name, c.weapons[i].first) << c.what;
            EXPECT_EQ(list.Weapons[i].SpriteIndex, c.weapons[i].second) << c.what;
        }
        if (*c.logLine) {
            EXPECT_TRUE(log.contains(QString::fromLatin1(c.logLine))) << c.what << "\n"
                                                                      << log.join('\n').toStdString();
        }
    }
    // Loaded again outside the table of cases because the expected line holds the path of the
    // graphics table, which is known only once the temporary folder exists.
    Installation missing("[Laser]\nSprite=beam\n[End]\n", PistolGraphics);
    TSpriteList list;
    QStringList log;
    list.Log = &log;
    list.LoadTables(missing.weapons, missing.graphics);
    EXPECT_TRUE(log.contains("Match: Laser(beam)      -Error not found in " + missing.graphics));
}

TEST(SpriteListTables, GraphicsTableFirstDefinitionWinsAndFixedSlotsFill) {
    // The four sprites kept are pistol, pwr_ammo, rock and bush. The orphan line stands before any
    // picture header and is skipped, and the second pistol is ignored because the name is taken.
    // No other.tga exists, so rock gets no picture. [Weapons.TGA] finds weapons.tga despite the
    // capitals.
    Installation data("",
                      "orphan 0,0,4,4\n"
                      "[weapons.tga]\n"
                      "pistol 0,0,32,16\n"
                      "pwr_ammo 0,0,8,8\n"
                      "[other.tga]\n"
                      "pistol 0,0,8,8\n"
                      "rock 0,0,64,32\n"
                      "[Weapons.TGA]\n"
                      "bush 8,8,24,24\n");
    TSpriteList list;
    QStringList log;
    list.Log = &log;
    ASSERT_TRUE(list.LoadTables(data.weapons, data.graphics));
    ASSERT_EQ(list.Sprites.size(), 4u);
    EXPECT_EQ(list.Sprites[0].Name, QStringLiteral("pistol"));
    EXPECT_EQ(list.Sprites[0].File, QStringLiteral("weapons.tga"));
    // The first pistol region is 32 x 16 and the second 8 x 8, so the size tells which definition
    // was kept.
    EXPECT_EQ(list.Sprites[0].Image.Display.size(), QSize(32, 16));
    EXPECT_EQ(list.Sprites[1].Name, QStringLiteral("pwr_ammo"));
    EXPECT_EQ(list.Sprites[2].Name, QStringLiteral("rock"));
    EXPECT_FALSE(list.Sprites[2].Image.Loaded) << "a sprite without its image stays in the list";
    // From 8,8 to 24,24 is 16 each way.
    EXPECT_EQ(list.Sprites[3].Image.Display.size(), QSize(16, 16));
    // A fixed slot is cut to its region like the game cuts it, so pickups drawn from a shared
    // sheet show their own picture rather than the whole sheet.
    EXPECT_EQ(list.FixedImages[0].Display.size(), QSize(8, 8));
    EXPECT_TRUE(log.contains("Sprite: rock(other.tga)      -Error image not found"));
    EXPECT_TRUE(log.contains("Sprite: bush(Weapons.TGA) = weapons.tga      -Warning case difference"));
    EXPECT_FALSE(log.join('\n').contains("orphan"));
}

// A region reaching past its 64 x 32 picture keeps the part on the picture, so no sprite's
// copy is ever larger than its picture; one wholly off the picture gives none, with an error.
TEST(SpriteListTables, RegionsAreClippedToTheirPicture) {
    // Regions are cut to 0..64 across and 0..32 down. For example, 48,16,8000,8000 becomes
    // 48,16,64,32, which is 16 x 16. A region starting at 64 lies just past the last column, 63,
    // and gives nothing. A region of no width, such as 8,8,8,24, counts as no region at all and is
    // not an error.
    const struct {
        const char* region;
        QSize size;  // empty: no picture
        // The pixel expected in the corner, which shows where the cut began as well as how large
        // it is.
        QRgb topLeft;
    } cases[] = {
        {"16,8,48,24", QSize(32, 16), qRgb(16, 8, 0)},
        {"48,16,8000,8000", QSize(16, 16), qRgb(48, 16, 0)},
        {"-10,-20,8,4", QSize(8, 4), qRgb(0, 0, 0)},
        {"0,0,2147483647,2147483647", QSize(64, 32), qRgb(0, 0, 0)},
        {"64,0,96,32", QSize(), 0},
        {"-40,-40,-8,-8", QSize(), 0},
        {"8,8,8,24", QSize(64, 32), qRgb(0, 0, 0)},  // empty: the picture stays whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        // The name pwr_ammo also fills fixed slot 0, so one table line tests the cutting of both
        // the sprite and the fixed picture.
        Installation data("", std::string("[weapons.tga]\npwr_ammo ") + c.region + "\n");
        // Each pixel's red and green are its column and row.
        TTga image;
        image.Colour = QImage(64, 32, QImage::Format_RGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) image.Colour.setPixel(x, y, qRgb(x, y, 0));
        image.Alpha = QImage(64, 32, QImage::Format_RGB32);
        image.Alpha.fill(qRgb(255, 0, 0));
        // Replaces the single-coloured picture that Installation saved, and has to happen before
        // LoadTables reads it.
        ASSERT_TRUE(image.SaveTga(q(data.dir.file("Data/Images/weapons.tga"))));
        TSpriteList list;
        QStringList log;
        list.Log = &log;
        ASSERT_TRUE(list.LoadTables(data.weapons, data.graphics));
        ASSERT_EQ(list.Sprites.size(), 1u);
        for (const TTga* picture : {&list.Sprites[0].Image, &list.FixedImages[0]}) {
            // A null image reports a size of 0 x 0, but a default QSize is -1 x -1, so the empty
            // case needs its own expected value.
            EXPECT_EQ(picture->Display.size(), c.size.isEmpty() ? QSize(0, 0) : c.size);
            EXPECT_EQ(picture->Loaded, !c.size.isEmpty());
            if (!c.size.isEmpty()) {
                EXPECT_EQ(picture->Display.pixel(0, 0), c.topLeft);
            }
        }
        // The error must appear for regions wholly off the picture and must be absent for the
        // others, including those that were merely cut.
        EXPECT_EQ(log.contains("Sprite: pwr_ammo(weapons.tga)      -Error region outside image"),
                  c.size.isEmpty());
    }
}

TEST(SpriteListTables, DebugOffLoadsTheSameWithoutLogging) {
    Installation data("[Pistol]\nSprite=pistol\n[End]\n", PistolGraphics);
    TSpriteList list;
    ASSERT_TRUE(list.LoadTables(data.weapons, data.graphics));
    EXPECT_EQ(list.Weapons.size(), 1u);
    EXPECT_EQ(list.Weapons[0].SpriteIndex, 0);
    EXPECT_EQ(list.Sprites.size(), 1u);

    TSpriteList none;
    QStringList log;
    none.Log = &log;
    // The weapon table is there and readable, but a missing graphics table fails the whole load:
    // no weapons are kept and not even the opening of the first file is logged.
    EXPECT_FALSE(none.LoadTables(data.weapons, data.graphics + ".missing"));
    EXPECT_TRUE(none.Weapons.empty());
    EXPECT_TRUE(log.isEmpty());
}

TEST(SpriteListMatching, MapItemsGetTheirPicturesAndAReport) {
    TSpriteList list;
    // Filled directly rather than loaded, so matching is tested without any files. The fields are
    // name, sprite name, sprite index and item type.
    list.Weapons = {{"Pistol", "pistol", 0, 3}};
    list.Sprites.emplace_back("pistol", "weapons.tga");
    list.Sprites.emplace_back("bush", "plants.tga");
    TVTMap map;
    // The last field is the sprite index before matching. The 9, 4 and 5 are leftovers that show
    // whether matching overwrites the index or leaves it alone.
    map.Items = {{ItemWeapon, 0, 0, "Pistol", 9},
                 {ItemWeapon, 0, 0, "pistol", -1},
                 {ItemWeapon, 0, 0, "Laser", 4},
                 {ItemAmmo, 0, 0, "pwr_ammo", -1},
                 {7, 0, 0, "x", -1},
                 {9, 0, 0, "None", -1},
                 {ItemForeground, 0, 0, "BUSH", -1},
                 {ItemBackground, 0, 0, "tree", 5}};
    QStringList log;
    list.Log = &log;
    ASSERT_TRUE(list.MatchMapItems(map));
    // A weapon that is not found is reset, so Laser goes from 4 to -1, but terrain that is not
    // found keeps its index, so tree stays at 5. BUSH finds bush at index 1 whatever its case.
    const qint32 expectedIndex[] = {0, 0, -1, -1, -1, -1, 1, 5};
    for (size_t i = 0; i < map.Items.size(); ++i) EXPECT_EQ(map.Items[i].SpriteIndex, expectedIndex[i]) << i;
    // The first pass writes a line for each of the eight items, terrain included, while the second
    // covers only foreground and background. Type 7 is a known kind named Unknown; type 9 is an
    // error.
    const QStringList expected = {"Matching Map Weapons to VTwep.wtb Weapons",
                                  "Map object: Pistol",
                                  "Map object: pistol = Pistol      -Warning case difference",
                                  "Map object: Laser      -Error not found in VTwep.wtb",
                                  "Map object: Ammo",
                                  "Map object: Unknown",
                                  "Map object: 9      -Error unknown item",
                                  "Map object: Foreground",
                                  "Map object: Background",
                                  "Complete",
                                  "",
                                  "Matching Map Terrain to VTgfx.gtb Sprites",
                                  "Map terrain: BUSH = bush      -Warning case difference",
                                  "Map terrain: tree      -Error not found in VTgfx.gtb",
                                  "Complete",
                                  ""};
    EXPECT_EQ(log, expected);
}

TEST(SpriteListPictures, UnknownItemPictureSurvivesClear) {
    TSpriteList list;
    ASSERT_TRUE(list.FixedImages[TSpriteList::UnknownItem].Loaded);
    // Gives slot 0 a loaded picture, so that Clear has something to remove there.
    list.FixedImages[0] = TSpriteList::UnknownItemPicture();
    list.Clear();
    EXPECT_FALSE(list.FixedImages[0].Loaded);
    const TTga& unknown = list.FixedImages[TSpriteList::UnknownItem];
    EXPECT_TRUE(unknown.Loaded);
    EXPECT_FALSE(unknown.Display.isNull());
    EXPECT_EQ(qAlpha(unknown.Picture().pixel(1, 1)), 0) << "magenta is transparent";
}

}  // namespace
