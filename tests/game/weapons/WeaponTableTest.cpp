/*
 * Pins down how weapon table text becomes ordered sections, each with a kind and key/value
 * entries, and how that data is looked up, logged, written back and read as numbers. The tests of
 * parsing, lookup and writing pass literal strings through one helper, while the logging test goes
 * through real files in a temporary directory. The syntax rules are rows of data run by a single
 * parameterised test, so a new rule needs only a new row. Sections and entries are compared by
 * position, so their order is part of the expected result.
 */
#include "game/weapons/WeaponTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/platform/Log.h"
#include "game/weapons/WeaponKind.h"
#include "game/weapons/WeaponValues.h"
#include "tests/support/TestPaths.h"

namespace {

// Parses a string as though it had been read from a file. A caller that wants to look at the log
// lines passes its own log; otherwise they go to a local one that is gone on return.
WeaponTable tableOf(const std::string& text, MemoryLog* log = nullptr) {
    MemoryLog own;
    WeaponTable table;
    table.loadText(text, "Data/VTwep.wtb", log != nullptr ? *log : own);
    return table;
}

// What one section must parse to. Kind 0 stands for a section whose Template is absent or not
// recognised, such as "platinum" in lower case.
struct Expected {
    std::string section;
    int kind;
    std::vector<std::pair<std::string, std::string>> entries;
};

// The name serves as the test's suffix, so it must stay unique even after its punctuation and
// blanks are replaced by underscores.
struct TableCase {
    const char* name;
    const char* text;
    std::vector<Expected> sections;
};

class WeaponTableSyntax : public testing::TestWithParam<TableCase> {};

TEST_P(WeaponTableSyntax, GivesTheSectionsAndEntriesAsWritten) {
    const TableCase& c = GetParam();
    WeaponTable table = tableOf(c.text);
    // This has to stop the test on a mismatch, because the loop indexes the parsed table by the
    // expected count and would run past the end of a shorter one.
    ASSERT_EQ(table.size(), int(c.sections.size()));
    for (std::size_t i = 0; i < c.sections.size(); ++i) {
        const WeaponDef& def = table.defs()[i];
        EXPECT_EQ(def.sectionName(), c.sections[i].section) << i;
        EXPECT_EQ(def.kind(), c.sections[i].kind) << i;
        EXPECT_EQ(def.entries(), c.sections[i].entries) << i;
    }
}

// Some rows need tracing. "[M4] " loses its first and last characters, whatever they are, which
// leaves "M4]". Without an End line, "[B]" is just another entry, a key with an empty value, and
// the second Template overwrites the first in its original place, so the kind goes from RL to GL.
// A repeated key likewise keeps its first position and takes the last value: Ammo=1, ROF=2, Ammo=3
// gives Ammo 3, then ROF 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponTableSyntax,
    testing::Values(
        TableCase{"pistol",
                  "[Platinum]\nTemplate=Platinum\nName=Pistol\nSprite=pistol\nHand=3,5\nFire=-20,2\nAmmo=8\n["
                  "End]\n",
                  {{"Platinum",
                    WeaponKind::kPlatinum,
                    {{"Template", "Platinum"},
                     {"Name", "Pistol"},
                     {"Sprite", "pistol"},
                     {"Hand", "3,5"},
                     {"Fire", "-20,2"},
                     {"Ammo", "8"}}}}},
        TableCase{"second equals sign ends the value",
                  "[A]\nName=Rifle=Extra\n[End]\n",
                  {{"A", 0, {{"Name", "Rifle"}}}}},
        TableCase{"no trimming",
                  "[A]\nName = Rifle\nName=Long Rifle\n[End]\n",
                  {{"A", 0, {{"Name ", " Rifle"}, {"Name", "Long Rifle"}}}}},
        TableCase{"template case matters",
                  "[A]\nTemplate=platinum\n[End]\n",
                  {{"A", 0, {{"Template", "platinum"}}}}},
        TableCase{"blaster template",
                  "[B]\nTemplate=Blaster\n[End]\n",
                  {{"B", WeaponKind::kBlaster, {{"Template", "Blaster"}}}}},
        TableCase{"comments outside and inside",
                  ";weapons\n\nstray text\n[A]\n;weapons\n\nTemplate=SG\n[End]\n;tail\n",
                  {{"A", WeaponKind::kShotgun, {{";weapons", ""}, {"", ""}, {"Template", "SG"}}}}},
        TableCase{"trailing blank keeps the bracket", "[M4] \n[End]\n", {{"M4]", 0, {}}}},
        TableCase{"later value wins",
                  "[A]\nAmmo=1\nROF=2\nAmmo=3\n[End]\n",
                  {{"A", 0, {{"Ammo", "3"}, {"ROF", "2"}}}}},
        TableCase{"missing End runs to the end of the file",
                  "[A]\nTemplate=RL\n[B]\nTemplate=GL\n",
                  {{"A", WeaponKind::kGrenadeLauncher, {{"Template", "GL"}, {"[B]", ""}}}}},
        TableCase{"carriage returns and every template",
                  "[1]\r\nTemplate=Platinum\r\n[End]\r\n[2]\nTemplate=GL\n[End]\n[3]\nTemplate=M4\n[End]\n"
                  "[4]\nTemplate=SR\n[End]\n[5]\nTemplate=RL\n[End]\n[6]\nTemplate=SG\n[End]\n"
                  "[7]\nTemplate=Flamer\n[End]\n[9]\nTemplate=C4\n[End]\n[10]\nTemplate=Sapper\n[End]\n[0]\n["
                  "End]\n",
                  {{"1", 1, {{"Template", "Platinum"}}},
                   {"2", 2, {{"Template", "GL"}}},
                   {"3", 3, {{"Template", "M4"}}},
                   {"4", 4, {{"Template", "SR"}}},
                   {"5", 5, {{"Template", "RL"}}},
                   {"6", 6, {{"Template", "SG"}}},
                   {"7", 7, {{"Template", "Flamer"}}},
                   {"9", 9, {{"Template", "C4"}}},
                   {"10", 10, {{"Template", "Sapper"}}},
                   {"0", 0, {}}}},
        TableCase{"a lone bracket names the empty section", "[\nName=x\n", {{"", 0, {{"Name", "x"}}}}}),
    [](const testing::TestParamInfo<TableCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameterised test's name,
        // so "no trimming" becomes "no_trimming".
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The second "A" can be reached by its index 2 but not by name. A failed lookup gives -1, which
// weaponDefAt answers with null, so the two calls can be chained if the pointer is checked.
TEST(WeaponTable, LookupsFindTheFirstOfTwinsAndNothingOutsideTheTable) {
    WeaponTable table = tableOf("[A]\nName=first\n[End]\n[B]\n[End]\n[A]\nName=second\n[End]\n");
    EXPECT_EQ(table.findWeaponDef("A"), 0);
    EXPECT_EQ(table.findWeaponDef("B"), 1);
    EXPECT_EQ(table.findWeaponDef("a"), -1);
    EXPECT_EQ(table.findWeaponDef("C"), -1);
    EXPECT_EQ(table.weaponDefAt(0)->displayName(), "first");
    EXPECT_EQ(table.weaponDefAt(2)->displayName(), "second");
    EXPECT_EQ(table.weaponDefAt(-1), nullptr);
    EXPECT_EQ(table.weaponDefAt(3), nullptr);
    EXPECT_EQ(table.weaponDefAt(1)->value("Name"), "") << "an absent key reads as the empty text";
}

TEST(WeaponTable, LogsTheFileAndEverySectionOrThatTheFileIsMissing) {
    TempDir dir;
    MemoryLog log;
    WeaponTable missing;
    EXPECT_FALSE(missing.load(dir.file("none.wtb"), log));
    EXPECT_TRUE(missing.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Unable to load weapon file \"" + dir.file("none.wtb") + "\"");

    // The second section name holds printf conversions. It must come out in the log letter for
    // letter, which fails if a name is ever used as a format string.
    writeFile(dir.file("VTwep.wtb"), "[Platinum]\n[End]\n[%s%n]\n[End]\n");
    // A fresh log keeps the line about the missing file out of the exact comparison below.
    MemoryLog log2;
    WeaponTable table;
    EXPECT_TRUE(table.load(dir.file("VTwep.wtb"), log2));
    EXPECT_EQ(log2.lines,
              (std::vector<std::string>{"Loading weapons from \"" + dir.file("VTwep.wtb") + "\"...",
                                        "Loading Platinum...", "Loading %s%n..."}));
}

TEST(WeaponTable, WrittenTablesReadBackTheSameAndLongLinesGoOnAsNextLines) {
    WeaponTable table = tableOf("[A]\nTemplate=M4\nNoValue\n=x\n[End]\n[B]\n[End]\n");
    // A line without an equals sign is written back as "NoValue=", which differs from the source
    // text but parses to the same pair, a key with an empty value. The entries therefore survive
    // the round trip even where the text does not.
    WeaponTable again = tableOf(table.write());
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again.defs()[0].entries(), table.defs()[0].entries());
    EXPECT_EQ(again.defs()[0].kind(), WeaponKind::kM4);
    EXPECT_EQ(table.write(), "[A]\nTemplate=M4\nNoValue=\n=x\n[End]\n[B]\n[End]\n");

    // A line is read at most 254 characters at a time. "Name=" takes 5 of them, leaving 249 for
    // the value; the other 51 v's are read as a line of their own and become a key without a
    // value.
    std::string longValue(300, 'v');
    WeaponTable cut = tableOf("[A]\nName=" + longValue + "\n[End]\n");
    ASSERT_EQ(cut.size(), 1);
    EXPECT_EQ(cut.defs()[0].displayName().size(), 254u - 5u);
    EXPECT_TRUE(cut.defs()[0].has(std::string(300 - 249, 'v')));
}

// The numbers of an entry as "%f,%f" reads them into fields that start at (7, 9): a number
// that is not finite is no number, so the field keeps its value (a NaN power reached the
// soldiers' health).
TEST(WeaponValues, FloatsThatAreNotFiniteKeepTheFieldsValue) {
    // The count is how many numbers were stored; first and second are what the fields must hold
    // afterwards, whether newly read or left alone.
    struct Case {
        const char* text;
        int count;
        float first, second;
    };
    // Reading stops at the first number that fails, so in "1e999,3" the good 3 is not stored
    // either and the count is 0. In "5,nan" the 5 has already been stored and stays. 3.4e38 lies
    // just inside the range of a float, while 1e39 and 1e40 lie beyond it.
    const Case cases[] = {
        {"20,14", 2, 20, 14},
        {" 1.5", 1, 1.5f, 9},
        {"nan,nan", 0, 7, 9},
        {"-nan", 0, 7, 9},
        {"inf,3", 0, 7, 9},
        {"INFINITY", 0, 7, 9},
        {"1e999,3", 0, 7, 9},
        {"-1e39", 0, 7, 9},
        {"5,nan", 1, 5, 9},
        {"5,1e40", 1, 5, 9},
        {"3.4e38,-3.4e38", 2, 3.4e38f, -3.4e38f},
        {"x", 0, 7, 9},
    };
    for (const Case& k : cases) {
        // Both fields are set anew for each text, so a value kept from the start can be told from
        // one left by the previous case.
        float first = 7, second = 9;
        EXPECT_EQ(weaponvalues::readFloatPair(k.text, first, second), k.count) << k.text;
        EXPECT_EQ(first, k.first) << k.text;
        EXPECT_EQ(second, k.second) << k.text;
        // The single reader must agree with the first half of the pair reader on every text,
        // including those where nothing is stored.
        float one = 7;
        weaponvalues::readFloat(k.text, one);
        EXPECT_EQ(one, k.first) << k.text;
    }
}

}  // namespace
