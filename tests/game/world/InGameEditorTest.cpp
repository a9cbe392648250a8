/*
 * Drives the editor inside a running world with simulated mouse, keys and console commands, then
 * checks the edited map, the editor's state and the recorded draw calls. The main fixture takes
 * map points and turns them into screen points through the current camera, so tests can speak in
 * map coordinates. A platform comes from a press, a frame and a release, in that order, because
 * the frame moves the end of the drag; points and deletions need only a click. Later tests leave
 * the editor and let the match go on, to check that soldiers and saved maps agree with the edits.
 */
#include "game/world/InGameEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/platform/InputSystem.h"
#include "game/platform/LittleEndian.h"
#include "game/shell/Console.h"
#include "game/shell/FrontEnd.h"
#include "game/weapons/WorldCamera.h"
#include "tests/game/world/ToolModeApp.h"

namespace {

// Counts on the numpad digits having consecutive key codes. This key turns on mirror mode.
constexpr int kNumpad5 = KeyCode::Numpad0 + 5;

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Holds just the four edges of a platform, so whole lists can be compared at once. Bounce is left
// out and has to be checked separately.
struct Box {
    float left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

// googletest finds this function by argument-dependent lookup and uses it to print a Box in a
// failure. It must stay in the same namespace as Box to be found.
void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

// Keeps the order of the map's list and the edges as stored, so a comparison also checks the
// order, and a flipped platform stays flipped.
std::vector<Box> boxes(const GameMap& map) {
    std::vector<Box> out;
    for (const Platform& p : map.platforms()) out.push_back({p.left, p.top, p.right, p.bottom});
    return out;
}

// The editor on an empty map ("new.vtm"), one frame drawn, the camera on (0, 0): a map point
// lies on the screen 400 right and 300 below it.
class InGameEditorTest : public testing::Test {
protected:
    // The sprite tests derive from this fixture and pass true; the flag has to be given here
    // because the application is built together with the fixture.
    explicit InGameEditorTest(bool withSprites = false) : t(withSprites) {}

    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests may use the
        // editor without checking it first.
        ASSERT_TRUE(t.start("new.vtm"));
        ASSERT_NE(editor(), nullptr);
        t.frame();
    }

    // Null once the editor has been left, so tests ask for it again after each step and do not
    // keep the pointer.
    InGameEditor* editor() { return t.world().editor(); }
    GameMap& map() { return t.world().map(); }

    // Mouse events at map points, with the camera where it is.
    Vec2 screenOf(float x, float y) {
        // toScreen changes its arguments in place. They are this function's own copies, so the
        // caller's map point stays as it was. With the camera on (0, 0), the point (100, 100)
        // becomes (500, 400).
        WorldCamera& camera = t.world().camera();
        camera.toScreen(x, y);
        return {x, y};
    }
    void moveTo(float x, float y) {
        Vec2 s = screenOf(x, y);
        t.moveMouse(s.x, s.y);
    }
    // Button 1 places things and drags platforms; button 3 deletes.
    void down(int button, float x, float y) {
        Vec2 s = screenOf(x, y);
        t.buttonDown(button, s.x, s.y);
    }
    void up(int button, float x, float y) {
        Vec2 s = screenOf(x, y);
        t.buttonUp(button, s.x, s.y);
    }
    // No frame runs between press and release. That is enough to place a point or to delete, but a
    // platform needs drag(), since its end point moves only with a frame.
    void click(int button, float x, float y) {
        down(button, x, y);
        up(button, x, y);
    }
    // A platform drag from one map point to another, a frame drawn at the end point.
    void drag(float x1, float y1, float x2, float y2) {
        down(1, x1, y1);
        moveTo(x2, y2);
        // Without this frame the release would not yet know the new end point.
        t.frame();
        up(1, x2, y2);
    }
    // Works from whichever tool is current: the list does not wrap, so kToolCount steps up surely
    // end at the first tool, and `tool` steps down then reach the wanted one. A failed assertion
    // here leaves only this helper, not the calling test.
    void selectTool(int tool) {
        for (int i = 0; i < InGameEditor::kToolCount; ++i) t.tap(KeyCode::UpArrow);
        for (int i = 0; i < tool; ++i) t.tap(KeyCode::DownArrow);
        ASSERT_EQ(editor()->tool(), tool);
    }

    ToolModeApp t;
};

TEST_F(InGameEditorTest, AClickAndAReleaseAFrameLaterAddAPlatformOf24By24) {
    moveTo(100, 100);
    t.frame();
    click(1, 100, 100);
    EXPECT_TRUE(map().platforms().empty()) << "without a frame the drag has no length";
    // The release has ended the drag even though it added nothing.
    EXPECT_FALSE(editor()->dragging());

    down(1, 100, 100);
    t.frame();
    up(1, 100, 100);
    // The press at 100 snaps to 96. The mouse lies right of and below that start but less than 24
    // away, so the end is put at 96 + 24 = 120.
    EXPECT_EQ(boxes(map()), (std::vector<Box>{{96, 96, 120, 120}}));
    EXPECT_EQ(map().platforms()[0].bounceY, 0);
    // The bounds reach 250 beyond the leftmost platform edge, and adding the platform has already
    // updated them.
    EXPECT_FLOAT_EQ(map().bounds().left, 96 - 250);
}

// The counterpart of the test before it: there the mouse was past the snapped start and the end
// went right and down. Here it is exactly on the start, as 96 and -40 are multiples of 8, and the
// end goes the other way: 96 - 24 = 72 and -40 - 24 = -64.
TEST_F(InGameEditorTest, WithTheMouseOnTheDragStartTheEndLies24LeftAndAbove) {
    moveTo(96, -40);
    down(1, 96, -40);
    t.frame();
    EXPECT_EQ(editor()->dragStart().x, 96);
    EXPECT_EQ(editor()->dragStart().y, -40);
    EXPECT_EQ(editor()->dragEnd().x, 72);
    EXPECT_EQ(editor()->dragEnd().y, -64);
    // The drag frame and the guide lines at the end point are drawn.
    bool guide = false;
    // Map y -64 lies at 300 - 64 = 236 on the screen. A red line with both ends at that height is
    // the horizontal guide.
    for (const auto& call : t.recorder().callsOf(RecordingRenderer::Op::Line))
        guide = guide ||
                (call.colour == makeColour(255, 0, 0, 200) && call.v[1] == 300 - 64 && call.v[3] == 300 - 64);
    EXPECT_TRUE(guide);
}

struct SnapCase {
    float v, snapped;
};

class SnapTest : public testing::TestWithParam<SnapCase> {};

// Only the whole part is snapped and the fraction is kept: 100.5 splits into 100, which becomes
// 96, and 0.5, giving 96.5. Rounding toward zero turns -13 into -8, not -16, and -7.25 into -0.25.
TEST_P(SnapTest, WholePartsMoveTowardZeroToMultiplesOf8) {
    EXPECT_FLOAT_EQ(InGameEditor::snap(GetParam().v), GetParam().snapped);
}

INSTANTIATE_TEST_SUITE_P(Values, SnapTest,
                         testing::Values(SnapCase{0, 0}, SnapCase{7, 0}, SnapCase{8, 8}, SnapCase{100, 96},
                                         SnapCase{-13, -8}, SnapCase{-16, -16}, SnapCase{100.5f, 96.5f},
                                         SnapCase{-7.25f, -0.25f}));

TEST_F(InGameEditorTest, AReleaseWithAnotherToolOrWithoutADragAddsNothing) {
    down(1, 0, 0);
    selectTool(InGameEditor::kToolHealth);
    moveTo(80, 80);
    t.frame();
    up(1, 80, 80);
    EXPECT_TRUE(editor()->dragging()) << "only a release with the platform tool ends a drag";
    EXPECT_TRUE(map().platforms().empty());
    selectTool(InGameEditor::kToolPlatform);
    // The drag begun at (0, 0) has outlived both changes of tool, so this release still finds its
    // start.
    up(1, 80, 80);
    EXPECT_EQ(boxes(map()), (std::vector<Box>{{0, 0, 80, 80}}));
    // A second release has no drag to end.
    up(1, 40, 40);
    EXPECT_EQ(map().platforms().size(), 1u);
}

// The mirror axis is x = 0 and y is kept. A team's spawn point changes sides in the copy, so blue
// at (100, 50) gives red at (-100, 50).
TEST_F(InGameEditorTest, MirrorModePlacesTheOtherTeamsSpawnPointAndTheMirroredPlatform) {
    t.tap(kNumpad5);
    ASSERT_TRUE(editor()->mirror());
    selectTool(InGameEditor::kToolBlueSpawn);
    click(1, 100, 50);
    ASSERT_EQ(map().spawnPointCount(), 2);
    EXPECT_EQ(map().spawnPoint(0).kind, kSpawnBlueTeam);
    EXPECT_EQ(map().spawnPoint(1).kind, kSpawnRedTeam);
    EXPECT_EQ(map().spawnPoint(1).x, -100);
    EXPECT_EQ(map().spawnPoint(1).y, 50);

    selectTool(InGameEditor::kToolPlatform);
    drag(16, 0, 64, 32);
    // Negating 16 and 64 alone would put the left edge at -16 and the right at -64. The copy has
    // them swapped, which keeps left below right; a flipped platform could not be removed by the
    // right click that follows.
    EXPECT_EQ(boxes(map()), (std::vector<Box>{{16, 0, 64, 32}, {-64, 0, -16, 32}}));

    // A right click deletes at the point and its mirror image.
    click(3, 20, 10);
    EXPECT_TRUE(map().platforms().empty());
    // The click is 1 away from the red point, and its mirror image (101, 50) is 1 away from the
    // blue one, so both go.
    click(3, -101, 50);
    EXPECT_EQ(map().spawnPointCount(), 0);
}

TEST_F(InGameEditorTest, SpawnAndPickupToolsPlaceTheirKindsAtTheMousePoint) {
    struct Placed {
        int tool, kind;
    };
    for (Placed p : {Placed{InGameEditor::kToolSpawn, kSpawnAnyTeam},
                     Placed{InGameEditor::kToolRedSpawn, kSpawnRedTeam}}) {
        selectTool(p.tool);
        click(1, 13, 27);
        EXPECT_EQ(map().spawnPoints().back().kind, p.kind);
        EXPECT_EQ(map().spawnPoints().back().x, 13) << "spawn points are not snapped";
    }
    t.tap(kNumpad5);
    for (Placed p :
         {Placed{InGameEditor::kToolHealth, kItemHealth}, Placed{InGameEditor::kToolArmour, kItemArmour},
          Placed{InGameEditor::kToolJetpack, kItemJetpack}}) {
        selectTool(p.tool);
        click(1, 50, -5);
        // Guards the index below: size() is unsigned, so size() - 2 would wrap round on a shorter
        // list.
        ASSERT_GE(map().items().size(), 2u);
        // The item at the clicked point is added first and its mirror image after it, so they are
        // the last two. Pickups belong to no team and keep their kind in the copy.
        const MapItem& item = map().items()[map().items().size() - 2];
        const MapItem& copy = map().items().back();
        EXPECT_EQ(item.kind, p.kind);
        EXPECT_EQ(item.x, 50);
        EXPECT_EQ(item.name, "None");
        EXPECT_EQ(copy.kind, p.kind);
        EXPECT_EQ(copy.x, -50);
        EXPECT_EQ(copy.y, -5);
    }
    EXPECT_EQ(map().bounds().right, 0) << "placing points leaves the bounds";
}

TEST_F(InGameEditorTest, ARightClickRemovesEveryPlatformUnderThePointButNoFlippedOne) {
    map().addPlatform(0, 0, 100, 100);
    map().addPlatform(50, 50, 150, 150);
    map().addPlatform(200, 0, 100, 100);  // flipped: left > right
    map().addPlatform(300, 300, 400, 400);
    map().spawnPoints().push_back({70, 70, 0});
    map().spawnPoints().push_back({76, 70, 0});  // exactly 6 away stays
    // The lists were changed directly, past the editor, so the bounds have to be brought up to
    // date by hand.
    map().recomputeBounds();
    t.frame();
    // (70, 70) lies inside both of the first two platforms and on the first spawn point. The
    // second spawn point is exactly 6 away, and the distance must be below 6 to delete it.
    click(3, 70, 70);
    EXPECT_EQ(boxes(map()), (std::vector<Box>{{200, 0, 100, 100}, {300, 300, 400, 400}}));
    ASSERT_EQ(map().spawnPointCount(), 1);
    EXPECT_EQ(map().spawnPoint(0).x, 76);
    click(3, 150, 50);  // inside the flipped platform's span
    EXPECT_EQ(map().platforms().size(), 2u);
    // The left edge counts as stored: the flipped platform has 200 there, the smallest left edge
    // that remains, although its span begins at 100. That gives 200 - 250 = -50.
    EXPECT_EQ(map().bounds().left, 200 - 250) << "the bounds follow the remaining platforms";
}

// The bounce runs from 0 to 20. One step left from the starting 0 lands on 20, and one step right
// from there is 0 again.
TEST_F(InGameEditorTest, BounceWrapsAtBothEndsAndGoesToNewPlatforms) {
    t.tap(KeyCode::LeftArrow);
    EXPECT_EQ(editor()->bounce(), 20);
    t.tap(KeyCode::RightArrow);
    EXPECT_EQ(editor()->bounce(), 0);
    t.tap(KeyCode::RightArrow);
    EXPECT_TRUE(contains(t.textsDrawn(), "Platform - Bounce: 1"));
    drag(0, 0, 64, 32);
    t.tap(KeyCode::LeftArrow);
    t.tap(KeyCode::LeftArrow);
    drag(100, 0, 164, 32);
    ASSERT_EQ(map().platforms().size(), 2u);
    // Both values fit -(3.5 + bounce / 2): bounce 1 gives -4 and bounce 20 gives -13.5. Bounce 0
    // does not follow this and leaves bounceY at 0, as the 24 by 24 platform shows.
    EXPECT_FLOAT_EQ(map().platforms()[0].bounceY, -4.0f);
    EXPECT_FLOAT_EQ(map().platforms()[1].bounceY, -13.5f);
    EXPECT_EQ(map().platforms()[1].bounceX, 0);
    // Other tools do not change it.
    selectTool(InGameEditor::kToolJetpack);
    // With the platform tool this step would wrap the bounce from 20 to 0.
    t.tap(KeyCode::RightArrow);
    EXPECT_EQ(editor()->bounce(), 20);
}

TEST_F(InGameEditorTest, ToolKeysStopAtTheEndsOfTheListAndTheCurrentToolIsBold) {
    t.tap(KeyCode::UpArrow);
    EXPECT_EQ(editor()->tool(), 0);
    // Ten steps are more than the eight tools need, so the last ones must stop at index 7.
    for (int i = 0; i < 10; ++i) t.tap(KeyCode::DownArrow);
    EXPECT_EQ(editor()->tool(), 7);
    t.frame();
    const auto texts = t.recorder().callsOf(RecordingRenderer::Op::Text);
    // The eight texts are the tool list alone. Labels on the map are recorded under a different
    // operation and do not count here.
    ASSERT_EQ(texts.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(texts[std::size_t(i)].v[1], 10 + 14 * i);
        EXPECT_EQ(texts[std::size_t(i)].font, i == 7 ? t.world().smallBoldFont() : t.world().smallFont());
    }
    EXPECT_EQ(texts[2].text, "Spawn Point (Blue Team)");
    // Without a weapon table the weapon tool names nothing and places nothing.
    EXPECT_EQ(texts[7].text, "Weapon Powerup: (no weapons)");
    t.click(1, 400, 300);
    EXPECT_TRUE(map().items().empty());
}

TEST_F(InGameEditorTest, TheCameraScrollsAtTheScreenEdgesAndEasesTowardItsTarget) {
    t.moveMouse(0, 300);
    t.frames(10);
    // The target moves 3 per frame at an edge, so ten frames at the left edge give -30. One frame
    // in the lower right corner then adds 3 on both axes.
    EXPECT_FLOAT_EQ(editor()->cameraTarget().x, -30);
    EXPECT_EQ(editor()->cameraTarget().y, 0);
    t.moveMouse(799, 599);
    t.frame();
    EXPECT_FLOAT_EQ(editor()->cameraTarget().x, -27);
    EXPECT_FLOAT_EQ(editor()->cameraTarget().y, 3);
    t.moveMouse(400, 300);
    t.frames(300);
    // The camera only draws near its target, hence the tolerance even after 300 frames.
    EXPECT_NEAR(editor()->cameraPosition().x, -27, 5);
    EXPECT_NEAR(editor()->cameraPosition().y, 3, 5);
    // The camera's origin is cut to a whole number while the editor's own position keeps its
    // fraction. The click below is therefore measured from the origin and not from
    // cameraPosition().
    EXPECT_EQ(t.world().camera().originX(), std::trunc(editor()->cameraPosition().x - 400));
    // Clicks land on the map point under the cursor.
    selectTool(InGameEditor::kToolSpawn);
    t.click(1, 400, 300);
    EXPECT_EQ(map().spawnPoint(0).x, t.world().camera().originX() + 400);
}

TEST_F(InGameEditorTest, SpawnPointsShowTheirLabelWhenTheMouseIsNear) {
    map().spawnPoints().push_back({40, 40, kSpawnRedTeam});
    // Labels are centred in a rectangle; the tool list's texts are not.
    auto labels = [this] { return t.recorder().callsOf(RecordingRenderer::Op::TextInRect); };
    // 9 away from the spawn point shows the label; the second position, 10 away, is already too
    // far.
    moveTo(40, 49);
    t.frame();
    std::vector<RecordingRenderer::Call> near = labels();
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0].text, "Spawn Point");
    EXPECT_EQ(near[0].colour, makeColour(255, 0, 0, 100));
    moveTo(40, 50);
    t.frame();
    EXPECT_TRUE(labels().empty());
}

TEST_F(InGameEditorTest, EscapeLeavesTheEditorAndTheMatchGoesOn) {
    t.tap(KeyCode::Escape);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(t.world().endQuestionOpen());
    t.tap(KeyCode::Escape);
    EXPECT_TRUE(t.world().endQuestionOpen()) << "the next Escape is the match's";
    // Answers the open question with no, so that it is out of the way before the editor is opened
    // again.
    t.tap(letterKey('N'));
    t.console("editor");
    EXPECT_NE(editor(), nullptr);
    // The same command that opens the editor also leaves it.
    t.console("editor");
    t.frame();
    EXPECT_EQ(editor(), nullptr);
}

// The older map layout: a 44-byte header, spawn points as (x, y), 24-byte records that are
// skipped, then platforms as two unused words and the rectangle.
std::string legacyMap() {
    std::string bytes(44, '\0');
    // A count stands before each list: one spawn point at (10, 20), none of the 24-byte records,
    // one platform. The whole file is 44 + 12 + 4 + 28 = 88 bytes long.
    appendU32(bytes, 1);
    appendF32(bytes, 10);
    appendF32(bytes, 20);
    appendU32(bytes, 0);
    appendU32(bytes, 1);
    appendU32(bytes, 0);
    appendU32(bytes, 0);
    for (float v : {0.0f, 100.0f, 300.0f, 120.0f}) appendF32(bytes, v);
    return bytes;
}

TEST_F(InGameEditorTest, ImportReadsAnOlderMapOnlyInTheEditorAndOnlyIntoAMapWithoutPlatforms) {
    writeFile(t.file("old.map"), legacyMap());
    t.console("import old.map");
    EXPECT_EQ(boxes(map()), (std::vector<Box>{{0, 100, 300, 120}}));
    ASSERT_EQ(map().spawnPointCount(), 1);
    EXPECT_EQ(map().spawnPoint(0).x, 10);
    t.console("import old.map");
    EXPECT_EQ(map().platforms().size(), 1u) << "a map with platforms imports nothing";
    EXPECT_EQ(t.app().console()->lines.back(), "Could not import \"old.map\".");
    t.tap(KeyCode::Escape);
    // With the platforms cleared, the reason for the refusal above is gone, so being outside the
    // editor is all that can stop this import.
    map().platforms().clear();
    map().recomputeBounds();
    t.console("import old.map");
    EXPECT_TRUE(map().platforms().empty()) << "outside the editor import does nothing";
}

// The editor over a weapon table of two sections.
class InGameEditorWeaponTest : public testing::Test {
protected:
    // The table has to be on disk before start(), because the world reads it when it is set up.
    // The steps down then lead from the first tool to the weapon tool.
    void SetUp() override {
        writeFile(t.file("Data/VTwep.wtb"),
                  "[Platinum]\nTemplate=Platinum\nName=Pistol\nSprite=pwr_ammo\n[End]\n"
                  "[GL]\nTemplate=GL\nName=Grenade Launcher\nSprite=pwr_armour\n[End]\n");
        ASSERT_TRUE(t.start("new.vtm"));
        for (int i = 0; i < InGameEditor::kToolWeapon; ++i) t.tap(KeyCode::DownArrow);
    }
    InGameEditor& editor() { return *t.world().editor(); }
    ToolModeApp t;
};

// Unlike the bounce, the weapon index does not wrap: a step left at 0 stays at 0, and the second
// step right stays at 1.
TEST_F(InGameEditorWeaponTest, TheWeaponToolStopsAtTheLastWeaponAndPlacesItsSection) {
    t.tap(KeyCode::LeftArrow);
    EXPECT_EQ(editor().weaponIndex(), 0);
    EXPECT_TRUE(contains(t.textsDrawn(), "Weapon Powerup: Pistol"));
    t.tap(KeyCode::RightArrow);
    t.tap(KeyCode::RightArrow);
    EXPECT_EQ(editor().weaponIndex(), 1);
    EXPECT_TRUE(contains(t.textsDrawn(), "Weapon Powerup: Grenade Launcher"));
    EXPECT_EQ(editor().bounce(), 0) << "the arrows change the bounce only with the platform tool";
    // With the camera on (0, 0), the screen point (420, 310) is the map point (20, 10).
    t.click(1, 420, 310);
    ASSERT_EQ(t.world().map().items().size(), 1u);
    const MapItem& item = t.world().map().items()[0];
    EXPECT_EQ(item.kind, kItemWeapon);
    // The item stores the section name from the table, while the tool list and the label show the
    // weapon's Name.
    EXPECT_EQ(item.name, "GL");
    EXPECT_EQ(item.x, 20);
    EXPECT_EQ(item.y, 10);
    // Its label shows the weapon's name while the mouse is near.
    t.frame();
    EXPECT_TRUE(contains(t.textsDrawn(), "Grenade Launcher"));
}

TEST(InGameEditorMenuTest, TheMainMenusMapEditorOpensAnEmptyMapInTheEditor) {
    ToolModeApp t;
    t.frame();
    // Two steps down from where the menu starts reach the map editor's entry.
    t.tap(KeyCode::DownArrow);
    t.tap(KeyCode::DownArrow);
    t.tap(KeyCode::Enter);
    ASSERT_NE(t.app().world(), nullptr);
    EXPECT_NE(t.world().editor(), nullptr);
    EXPECT_EQ(t.world().mapName(), "new.vtm");
    EXPECT_TRUE(t.world().map().platforms().empty());
}

class InGameEditorSpriteTest : public InGameEditorTest {
protected:
    InGameEditorSpriteTest() : InGameEditorTest(true) {}

    // Counts the quads of the last frame whose centre is exactly at the map point. The floats are
    // compared without a tolerance, so use it with whole coordinates, whose halves and sums are
    // exact.
    int quadsAt(float x, float y) {
        Vec2 s = screenOf(x, y);
        int n = 0;
        for (const auto& call : t.recorder().callsOf(RecordingRenderer::Op::Quad))
            if ((call.v[0] + call.v[2]) / 2 == s.x && (call.v[1] + call.v[3]) / 2 == s.y) ++n;
        return n;
    }
};

TEST_F(InGameEditorSpriteTest, DecorationsAreNotDrawnButARightClickDeletesThem) {
    MapItem front;
    front.kind = kItemForeground;
    front.x = 10;
    front.y = 10;
    front.name = "foreground";
    MapItem back = front;
    back.kind = kItemBackground;
    back.x = 100;
    // Its kind is left at the default, which the test expects to be drawn as a pickup.
    MapItem health;
    health.x = -100;
    health.y = 10;
    map().items() = {front, back, health};
    MatchServices& services = t.world().services();
    // Items put into the list directly have no sprite yet, so their names are looked up here. The
    // name is passed as an argument to "%s", so a percent sign in it stays plain text.
    map().resolveSprites([&](const std::string& name) { return services.spriteId("%s", name.c_str()); });
    // Keeps the cursor's own quad away from the points that are counted.
    moveTo(200, 200);
    t.frame();
    EXPECT_EQ(quadsAt(10, 10), 0);
    EXPECT_EQ(quadsAt(100, 10), 0);
    EXPECT_EQ(quadsAt(-100, 10), 1) << "pickups are drawn";
    EXPECT_EQ(quadsAt(200, 200), 1) << "the cursor";
    click(3, 25, 10);   // 15 away from the foreground decoration
    click(3, 116, 10);  // exactly 16 away: stays
    ASSERT_EQ(map().items().size(), 2u);
    EXPECT_EQ(map().items()[0].kind, kItemBackground);
}

TEST_F(InGameEditorTest, EditingTheMapUnderStandingSoldiersLeavesNoPointerIntoTheOldList) {
    // Leave the editor, let two soldiers land on a floor, and edit it from under them.
    t.tap(KeyCode::Escape);
    // The soldiers' standingOn points into the map's platform list. Such a pointer goes stale when
    // the list grows and moves, or when the platform is deleted, so the test goes through both
    // cases.
    map().addPlatform(-200, 100, 200, 120);
    map().spawnPoints().push_back({-50, 80, 0});
    map().spawnPoints().push_back({50, 80, 0});
    map().recomputeBounds();
    // Long enough for both soldiers to appear and drop onto the floor.
    t.frames(400);
    for (int i = 0; i < 2; ++i) ASSERT_NE(t.world().soldier(i).standingOn, nullptr);

    t.console("editor");
    t.frame();
    // New platforms move the list: the soldiers stand on the floor in the new one.
    for (int i = 0; i < 40; ++i) drag(-400 + 16 * i, 400, -392 + 16 * i, 424);
    ASSERT_EQ(map().platforms().size(), 41u);
    // The floor is still the first entry, but its address may have changed, so the pointer is
    // compared with where it is now.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(t.world().soldier(i).standingOn, &map().platforms()[0]);
    // Deleting the floor leaves them on nothing.
    click(3, 0, 110);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.world().soldier(i).standingOn, nullptr);
        EXPECT_EQ(t.world().soldier(i).wallPlatform, nullptr);
    }
    // y grows downward, so a fall shows as a larger y.
    const float y = t.world().soldier(0).y;
    t.tap(KeyCode::Escape);
    t.frames(20);
    EXPECT_GT(t.world().soldier(0).y, y) << "the soldiers fall once the match goes on";
}

TEST_F(InGameEditorTest, AMapBuiltInTheEditorIsSavedAndPlayedInANewMatch) {
    drag(-200, 100, 200, 120);
    selectTool(InGameEditor::kToolSpawn);
    click(1, -50, 80);
    click(1, 50, 80);
    // A map still called new.vtm is not saved without a name, and the failed attempt must leave no
    // file behind.
    t.console("save");
    EXPECT_EQ(t.app().console()->lines.back(), "Give the new map a name: save NAME");
    EXPECT_FALSE(std::filesystem::exists(t.file("Data/Maps/new.vtm")));
    t.console("save built");
    EXPECT_EQ(t.app().console()->lines.back(), "Saved map to \"Data/Maps/built.vtm\".");
    EXPECT_EQ(t.world().mapName(), "built.vtm");
    // The map editor's side is checked on a copy by a test of the map tool, which may not link
    // game code: it names the copy in the environment.
    if (const char* copy = std::getenv("VT_BUILT_MAP_COPY")) {
        EXPECT_TRUE(writeFile(copy, readFile(t.file("Data/Maps/built.vtm"))));
    }

    t.console("map built 2");
    ASSERT_NE(t.app().world(), nullptr);
    EXPECT_EQ(t.world().editor(), nullptr);
    // The top edge was drawn at 100 and snapped to 96; the other edges are multiples of 8 and came
    // back from the file unchanged.
    EXPECT_EQ(boxes(map()), (std::vector<Box>{{-200, 96, 200, 120}}));
    EXPECT_EQ(map().spawnPointCount(), 2);
    t.frames(400);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(t.world().soldier(i).alive);
        // Standing on something shows that the saved floor also carries soldiers, beyond being
        // read back with the right edges.
        EXPECT_NE(t.world().soldier(i).standingOn, nullptr);
    }
}

}  // namespace
