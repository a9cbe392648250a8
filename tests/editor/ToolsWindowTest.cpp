/*
 * Drives the editor window through commands, pointer presses, drags and key strokes, then checks
 * the resulting map, the active tool's caption and the undo list. Answers to questions, typed text
 * and platform edits are queued in q beforehand, so a test has to fill it before the step that
 * consumes them. Most window tests share a fixture that writes the data file and starts the
 * window, while the weapon stepping tests need their own start order. The last tests leave the
 * window out and exercise the platform dialog and the bounce rules directly, including how a
 * bounce splits into two floats.
 */
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <bit>
#include <cstdint>

#include "editor/app/TFormPlatformEditTool.h"
#include "editor/core/EditorRules.h"
#include "tests/editor/EditorWindowFixture.h"

namespace {

using C = TShortcutCommand;
using A = TModalQuestions::TAnswer;

// The corners are stored exactly as given, never sorted, so a call such as platform(200, 200, 160,
// 160) builds a flipped platform.
RPlatform platform(float x, float y, float x2, float y2) {
    RPlatform p;
    p.X = x, p.Y = y, p.X2 = x2, p.Y2 = y2;
    return p;
}

class Tools : public EditorWindow {
protected:
    // The data file is written before start(), so it is already in place when the window starts. A
    // test that needs other files there at the start cannot derive from this class, because
    // start() has run by the time its body begins.
    void SetUp() override {
        EditorWindow::SetUp();
        writeDataFile();
        start();
    }
};

// The minimum side is 24 units: the click at (16, 8) ends at (40, 32). The second platform checks
// that the same minimum applies when the pointer goes left, and that the corners are put in order
// only on release.
TEST_F(Tools, AddPlatformClickGivesTheMinimumSizeAndADragLeftIsNormalised) {
    run(C::AddPlatform);
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Add Platform"));
    click(16, 8);
    ASSERT_EQ(map().Platforms.size(), 1u);
    const RPlatform& a = map().Platforms[0];
    EXPECT_EQ(std::tuple(a.X, a.Y, a.X2, a.Y2), std::tuple(16.f, 8.f, 40.f, 32.f));

    moveTo(64, 0);
    press(64, 0);
    moveTo(56, 0);  // 8 to the left: less than the minimum
    ASSERT_EQ(map().Platforms.size(), 2u);
    // The pointer moved only 8 units, yet X2 is held 24 away from the start, on the side the
    // pointer went to: 64 - 24 = 40. During the drag X2 may therefore lie left of the starting
    // corner.
    EXPECT_EQ(map().Platforms[1].X2, 64 - 24);
    EXPECT_EQ(w->Hover().Platform, 1) << "the platform being dragged stays highlighted";
    release(56, 0);
    const RPlatform& b = map().Platforms[1];
    // The release swaps the two ends, so the platform that was dragged from 64 to 40 is stored as
    // 40 to 64.
    EXPECT_EQ(std::tuple(b.X, b.X2), std::tuple(40.f, 64.f));
    // One step for the click and one for the drag; the moves in between add none of their own.
    EXPECT_EQ(w->Document().Undo->UndoList.size(), 2u);
}

TEST_F(Tools, CustomPlatformClickAsksWidthThenHeight) {
    // Each Yes accepts the enlargement of one zero side to 1 unit. A click has no extent in either
    // direction, so both questions come up, width first.
    q.answers = {A::Yes, A::Yes};
    run(C::AddCustomPlatform);
    click(8, 8);
    ASSERT_EQ(q.asked.size(), 2);
    EXPECT_TRUE(q.asked[0].contains(QStringLiteral("The width of the platform = 0.")));
    EXPECT_TRUE(q.asked[1].contains(QStringLiteral("The height of the platform = 0.")));
    ASSERT_EQ(map().Platforms.size(), 1u);
    EXPECT_EQ(map().Platforms[0].X2 - map().Platforms[0].X, 1);
    EXPECT_EQ(map().Platforms[0].Y2 - map().Platforms[0].Y, 1);
}

// The text entered at the bounce prompt and the number the new platform must then hold.
struct BounceCase {
    QString typed;
    double bounce;
};

class AddBounce : public Tools, public testing::WithParamInterface<BounceCase> {};

TEST_P(AddBounce, GivesTheCustomToolItsBounce) {
    // The command asks for the bounce as it runs, so the typed text has to be queued before run().
    q.typed = {GetParam().typed};
    q.answers = {A::No, A::No};
    run(C::AddBouncePlatform);
    // There is no separate bounce tool: the command activates the custom platform tool, which
    // carries the bounce to the platform it draws.
    ASSERT_EQ(w->ActiveTool(), &w->Editor().PlatformAddCustom);
    drag(0, 0, 40, 16);
    ASSERT_EQ(map().Platforms.size(), 1u);
    EXPECT_EQ(map().Platforms[0].Bounce, GetParam().bounce);
}

// A typed n is stored as n * 524288 - 1073741824, so 10 gives -1068498944 and 127 gives
// -1007157248. Zero is a case of its own: the formula would yield -1073741824, but the platform
// must get a plain 0.
INSTANTIATE_TEST_SUITE_P(Window, AddBounce,
                         testing::Values(BounceCase{"0", 0}, BounceCase{"10", 10.0 * 524288 - 1073741824},
                                         BounceCase{"127", -1073741824.0 + 127.0 * 524288}));

// Text that cannot be parsed must stop the command altogether: the message appears and no tool is
// left active with a leftover bounce.
TEST_F(Tools, AddBounceRejectsTextThatIsNoInteger) {
    q.typed = {QStringLiteral("ten")};
    run(C::AddBouncePlatform);
    EXPECT_EQ(q.messages, QStringList{QStringLiteral("Invalid Integer")});
    EXPECT_EQ(w->ActiveTool(), nullptr);
}

TEST_F(Tools, CornerDraggedPastTheOtherKeepsTheFlipState) {
    // The first platform has its corners in order; the second is flipped on both axes, since its X
    // and Y are larger than X2 and Y2.
    map().Platforms = {platform(0, 0, 40, 40), platform(200, 200, 160, 160)};
    run(C::MovePlatformTL);
    drag(8, 8, 64, 56);
    const RPlatform& a = map().Platforms[0];
    EXPECT_LT(a.X, a.X2);
    EXPECT_LT(a.Y, a.Y2);
    // The corner goes to the pointer itself, not by the distance dragged: grabbed at (8, 8) it
    // still ends at (64, 56). That is beyond the fixed corner (40, 40), so the ends are swapped to
    // keep X below X2 and Y below Y2.
    EXPECT_EQ(std::tuple(a.X, a.Y, a.X2, a.Y2), std::tuple(40.f, 40.f, 64.f, 56.f));

    // The flipped platform's X, Y is its bottom-right corner on screen.
    drag(168, 168, 136, 136);
    const RPlatform& b = map().Platforms[1];
    EXPECT_GT(b.X, b.X2);
    EXPECT_GT(b.Y, b.Y2);

    // Undoing the last drag restores the flipped platform with its original X of 200, not a sorted
    // copy.
    w->Undo1Click();
    EXPECT_EQ(map().Platforms[1].X, 200);
}

struct CornerCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and it must be unique within the suite.
    const char* what;
    double toX, toY;
    std::vector<A> answers;  // to the zero width and height questions
    RPlatform expected;
};

class BottomRightCorner : public Tools, public testing::WithParamInterface<CornerCase> {};

// The bottom-right corner of (0, 0, 40, 40) dragged from (40, 40).
TEST_P(BottomRightCorner, FollowsThePointerAndKeepsTheFlipState) {
    const CornerCase& c = GetParam();
    map().Platforms = {platform(0, 0, 40, 40)};
    q.answers = {c.answers.begin(), c.answers.end()};
    run(C::MovePlatformBR);
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Move Platform bottom right corner"));
    drag(40, 40, c.toX, c.toY);
    // An answer left in the queue would mean that a question the case counts on never came up.
    EXPECT_TRUE(q.answers.empty()) << "every zero-size question was asked";
    const RPlatform& p = map().Platforms[0];
    EXPECT_EQ(std::tuple(p.X, p.Y, p.X2, p.Y2),
              std::tuple(c.expected.X, c.expected.Y, c.expected.X2, c.expected.Y2));
    // The drag and any enlargement agreed to afterwards form a single step, so one undo brings
    // back the corner at (40, 40).
    ASSERT_EQ(w->Document().Undo->UndoList.size(), 1u);
    w->Undo1Click();
    EXPECT_EQ(std::tuple(map().Platforms[0].X2, map().Platforms[0].Y2), std::tuple(40.f, 40.f));
}

// Dragging to (-16, -8) passes the fixed corner (0, 0), so the ends swap to (-16, -8, 0, 0).
// Dragging to (0, 24) leaves width 0 and height 24: one question, and Yes makes X2 1. At (0, 0)
// both sides are zero, and two No answers keep them so.
INSTANTIATE_TEST_SUITE_P(
    Window, BottomRightCorner,
    testing::Values(CornerCase{"Grows", 64, 56, {}, platform(0, 0, 64, 56)},
                    CornerCase{"PastTheOtherCorner", -16, -8, {}, platform(-16, -8, 0, 0)},
                    CornerCase{"ZeroWidthExpanded", 0, 24, {A::Yes}, platform(0, 0, 1, 24)},
                    CornerCase{"ZeroSizeKept", 0, 0, {A::No, A::No}, platform(0, 0, 0, 0)}),
    [](const testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.what); });

// The tool works in two phases, shown by its caption: the first click only picks the platform, and
// the next press and release place it, after which the tool returns to selecting.
TEST_F(Tools, MoveSelectsThenPlacesThePlatformKeepingItsSize) {
    map().Platforms = {platform(0, 0, 40, 16)};
    run(C::MovePlatform);
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Move Platform - Select"));
    click(8, 8);
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Move Platform - Place"));
    EXPECT_TRUE(w->Document().Undo->UndoList.empty()) << "selecting changes nothing";
    drag(96, 96, 120, 104);
    const RPlatform& p = map().Platforms[0];
    // X, Y land where the pointer is released, and the 40 by 16 size is added to that: 120 + 40 =
    // 160 and 104 + 16 = 120.
    EXPECT_EQ(std::tuple(p.X, p.Y, p.X2, p.Y2), std::tuple(120.f, 104.f, 160.f, 120.f));
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Move Platform - Select"));
    ASSERT_EQ(w->Document().Undo->UndoList.size(), 1u);
    w->Undo1Click();
    EXPECT_EQ(std::tuple(map().Platforms[0].X, map().Platforms[0].Y2), std::tuple(0.f, 16.f));
}

// Pickups keep the default sprite index of -1; the foreground and background pictures pass the
// index of a loaded sprite.
RItem mapItem(quint32 type, float x, float y, const char* name, qint32 sprite = -1) {
    RItem i;
    i.Type = type, i.X = x, i.Y = y, i.Name = QString::fromLatin1(name), i.SpriteIndex = sprite;
    return i;
}

struct DeleteCase {
    const char* what;
    C tool;
    double x, y;    // where the tool is pressed
    // Joined by commas in list order, so comparing the text checks the order of the items as well
    // as which ones remain.
    QString items;  // the names of the items left
    size_t spawns, platforms;
};

class DeleteTools : public Tools, public testing::WithParamInterface<DeleteCase> {};

// A foreground and a background picture overlap at (0, 0); a jetpack sits on a platform at
// (80, 0); an ammo pickup at (160, 0), a spawn point at (240, 0). Each press removes what its
// tool reaches there, one undo brings it back at its old index.
TEST_P(DeleteTools, RemoveWhatTheyReachAndUndoBringsItBack) {
    const DeleteCase& c = GetParam();
    map().Items = {mapItem(ItemForeground, 0, 0, "front", 0), mapItem(ItemBackground, 0, 0, "back", 0),
                   mapItem(ItemJetpack, 80, 0, "pwr_jetpack"), mapItem(ItemAmmo, 160, 0, "pwr_ammo")};
    map().Spawnpoints = {{240, 0, SpawnRed}};
    map().Platforms = {platform(70, -10, 90, 10)};
    const auto names = [this] {
        QStringList n;
        for (const RItem& i : map().Items) n << i.Name;
        return n.join(QLatin1Char(','));
    };
    const QString before = names();
    run(c.tool);
    click(c.x, c.y);
    EXPECT_EQ(names(), c.items);
    EXPECT_EQ(map().Spawnpoints.size(), c.spawns);
    EXPECT_EQ(map().Platforms.size(), c.platforms);
    // The scene starts with one spawn point and one platform, so a count other than 1, or a
    // different item list, means the press removed something.
    const bool changed = c.items != before || c.spawns != 1 || c.platforms != 1;
    // A press that reaches nothing must not push an empty step. The undo that follows then finds
    // an empty list and has to leave the map as it is.
    ASSERT_EQ(w->Document().Undo->UndoList.size(), changed ? 1u : 0u);
    w->Undo1Click();
    EXPECT_EQ(names(), before);
    EXPECT_EQ(map().Spawnpoints.size(), 1u);
    EXPECT_EQ(map().Platforms.size(), 1u);
}

// At (80, 0) the item tool takes the jetpack and leaves the platform under it, while the
// delete-anything tool takes both. At (0, 0) the two pictures overlap, so only their type decides
// which one goes. At (240, 0) there is only a spawn point, which the item tool must ignore.
INSTANTIATE_TEST_SUITE_P(
    Window, DeleteTools,
    testing::Values(
        DeleteCase{"ItemAmmo", C::DeleteItem, 160, 0, "front,back,pwr_jetpack", 1, 1},
        DeleteCase{"ItemJetpack", C::DeleteItem, 80, 0, "front,back,pwr_ammo", 1, 1},
        DeleteCase{"ItemNothingThere", C::DeleteItem, 240, 0, "front,back,pwr_jetpack,pwr_ammo", 1, 1},
        DeleteCase{"Foreground", C::DeleteForeground, 0, 0, "back,pwr_jetpack,pwr_ammo", 1, 1},
        DeleteCase{"Background", C::DeleteBackground, 0, 0, "front,pwr_jetpack,pwr_ammo", 1, 1},
        DeleteCase{"Spawnpoint", C::DeleteSpawnpoint, 240, 0, "front,back,pwr_jetpack,pwr_ammo", 0, 1},
        DeleteCase{"AnythingJetpackAndPlatform", C::DeleteAnything, 80, 0, "front,back,pwr_ammo", 1, 0}),
    [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.what); });

TEST_F(Tools, PopupMenuCancelsADrag) {
    run(C::AddPlatform);
    moveTo(0, 0);
    press(0, 0);
    moveTo(80, 80);
    // The platform is already in the map while it is being dragged, so cancelling has to take it
    // out again rather than merely stop the drag.
    ASSERT_EQ(map().Platforms.size(), 1u);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, pixel(80, 80), view()->mapToGlobal(pixel(80, 80)));
    QApplication::sendEvent(view(), &menu);
    w->PopupMenu()->close();
    EXPECT_TRUE(map().Platforms.empty());
    // The button is still down as far as the test is concerned, so its release arrives after the
    // drag was cancelled and must not complete it.
    release(80, 80);
    EXPECT_TRUE(map().Platforms.empty()) << "the release after the menu adds nothing";

    // The second half repeats this in the placing phase, where cancelling must restore the old
    // position instead of removing the platform.
    map().Platforms = {platform(0, 0, 40, 40)};
    run(C::MovePlatform);
    click(8, 8);  // select
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Move Platform - Place"));
    moveTo(96, 96);
    press(96, 96);
    moveTo(120, 120);
    QApplication::sendEvent(view(), &menu);
    w->PopupMenu()->close();
    EXPECT_EQ(map().Platforms[0].X, 0) << "the moved platform is put back";
}

TEST_F(Tools, CtrlAutoClickAddsAtThePointer) {
    // The auto-click uses the last pointer position, so the pointer is placed before any key is
    // pressed.
    moveTo(16, 24);
    QTest::keyPress(view(), Qt::Key_Control);
    QTest::keyClick(view(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyRelease(view(), Qt::Key_Control);
    ASSERT_EQ(map().Items.size(), 1u);
    EXPECT_EQ(map().Items[0].Name, QStringLiteral("pwr_ammo"));
    EXPECT_EQ(std::tuple(map().Items[0].X, map().Items[0].Y), std::tuple(16.f, 24.f));

    // Without Ctrl the key only changes the active tool, so the item count stays at 1.
    QTest::keyClick(view(), Qt::Key_H);  // Ctrl released: choosing only
    EXPECT_EQ(map().Items.size(), 1u);

    // A release the window never saw (it went to a dialog) does not keep the auto-click on.
    QTest::keyPress(view(), Qt::Key_Control);
    // This key event carries no Ctrl modifier although the earlier press was never released. The
    // modifier on the event has to win over the remembered press: the tool changes to the jetpack,
    // but nothing is added.
    QTest::keyClick(view(), Qt::Key_J);
    EXPECT_EQ(map().Items.size(), 1u);
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Add Item Jetpack"));
}

TEST_F(Tools, CloneMirrorAndDeleteAnything) {
    map().Platforms = {platform(10, 0, 30, 8)};
    run(C::ClonePlatform);
    click(16, 0);  // copy
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Clone Platform - paste"));
    click(64, 64);
    click(128, 64);
    ASSERT_EQ(map().Platforms.size(), 3u);
    // After the copy the tool stays in its paste phase, so two clicks give two clones. The second
    // has its X at the pointer and keeps the width of 20: 128 to 148.
    EXPECT_EQ(std::tuple(map().Platforms[2].X, map().Platforms[2].X2), std::tuple(128.f, 148.f));

    run(C::MirrorPlatform);
    click(16, 0);
    ASSERT_EQ(map().Platforms.size(), 4u);
    // Mirroring adds a platform reflected about x = 0. The ends trade places as well as signs, so
    // 10 to 30 becomes -30 to -10 and X remains the smaller.
    EXPECT_EQ(std::tuple(map().Platforms[3].X, map().Platforms[3].X2), std::tuple(-30.f, -10.f));

    // A platform, an item and a spawn point at one place go in one step and come back in one.
    map().Spawnpoints = {{0, 200, SpawnRed}, {200, 200, SpawnBlue}};
    RItem ammo;
    ammo.X = 200, ammo.Y = 200, ammo.Name = QStringLiteral("pwr_ammo");
    // Two identical items lie on the same spot to show that one press takes just one of them, so
    // the count falls to 1, not 0.
    map().Items = {ammo, ammo};
    map().Platforms.push_back(platform(190, 190, 210, 210));
    // Cloning and mirroring have already pushed steps, so the deletion is measured against the
    // count at this point.
    const size_t undos = w->Document().Undo->UndoList.size();
    run(C::DeleteAnything);
    click(200, 200);
    EXPECT_EQ(map().Platforms.size(), 4u);
    EXPECT_EQ(map().Items.size(), 1u);
    EXPECT_EQ(map().Spawnpoints.size(), 1u);
    EXPECT_EQ(w->Document().Undo->UndoList.size(), undos + 1);
    w->Undo1Click();
    EXPECT_EQ(map().Platforms.size(), 5u);
    EXPECT_EQ(map().Items.size(), 2u);
    ASSERT_EQ(map().Spawnpoints.size(), 2u);
    EXPECT_EQ(map().Spawnpoints[1].Type, SpawnBlue) << "back at its old index";
}

TEST_F(Tools, EditToolPushesOnlyOnOk) {
    map().Platforms = {platform(0, 0, 40, 40)};
    // The scripted edits are used in order, one per opening of the dialog. Returning false stands
    // for cancelling and must push nothing; returning true accepts the changed platform.
    q.platformEdits = {[](RPlatform&) { return false; },
                       [](RPlatform& p) {
                           p.X = -8;
                           return true;
                       }};
    run(C::EditPlatform);
    click(8, 8);
    EXPECT_TRUE(w->Document().Undo->UndoList.empty());
    moveTo(16, 16);
    click(8, 8);
    EXPECT_EQ(map().Platforms[0].X, -8);
    w->Undo1Click();
    EXPECT_EQ(map().Platforms[0].X, 0);
}

TEST_F(Tools, HiddenPlatformLayerLeavesPlatformToolsIdle) {
    map().Platforms = {platform(0, 0, 40, 40)};
    // Hiding the layer must also stop hit testing: the hover index stays at -1 over the platform,
    // so the delete tool has nothing to remove.
    for (auto& e : w->Document().RenderOrder.Entries)
        if (e.Layer == TDynamicRenderArray::Platforms) e.Visible = false;
    run(C::DeletePlatform);
    click(8, 8);
    EXPECT_EQ(w->Hover().Platform, -1);
    EXPECT_EQ(map().Platforms.size(), 1u);
}

TEST_F(Tools, WeaponsSpawnpointsAndTerrain) {
    run(C::AddWeapon);
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Add Weapon (Pistol)"));
    click(0, 0);
    ASSERT_EQ(map().Items.size(), 1u);
    EXPECT_EQ(map().Items[0].Type, ItemWeapon);
    EXPECT_EQ(map().Items[0].SpriteIndex, 0);

    run(C::AddRedSpawnpoint);
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Add Spawnpoint Red"));
    click(80, 0);
    ASSERT_EQ(map().Spawnpoints.size(), 1u);
    EXPECT_EQ(map().Spawnpoints[0].Type, SpawnRed);

    // The picture's top-left corner lands on the pointer: 32 x 16 pixels, 0.8 units each.
    run(C::AddForeground);
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Add Foreground (pistol)"));
    click(-80, -80);
    ASSERT_EQ(map().Items.size(), 2u);
    // An item's position is the centre of its picture. At 0.8 units a pixel the picture measures
    // 25.6 by 12.8, so the centre lies 12.8 right of and 6.4 below the pointer. The comparison is
    // approximate because 0.8 has no exact binary form.
    EXPECT_FLOAT_EQ(map().Items[1].X, -80 + 12.8f);
    EXPECT_FLOAT_EQ(map().Items[1].Y, -80 + 6.4f);
    EXPECT_EQ(map().Items[1].Type, ItemForeground);
    EXPECT_TRUE(w->InfoText().contains(QStringLiteral("\rForeground: pistol")));
}

TEST_F(Tools, BoundaryDragAndZoomLimit) {
    run(C::MapBoundary);
    // The drag runs from bottom right to top left, and the boundary must still come out with Left
    // below Right and Top below Bottom.
    drag(80, 80, -80, -40);
    EXPECT_EQ(std::tuple(map().Left, map().Top, map().Right, map().Bottom),
              std::tuple(-80.f, -40.f, 80.f, 80.f));
    w->Undo1Click();
    EXPECT_EQ(map().Left, -250);
    // Thirty steps are enough to run into the limit, where the zoom must stay at exactly 100000.
    for (int i = 0; i < 30; ++i) w->ZoomIn();
    EXPECT_EQ(w->Document().Grid->Zoom, 100000);
}

struct WeaponSteps {
    std::vector<C> keys;
    const char* weapon;  // the weapon the tool then adds
};

// An installation with three weapons, Pistol, Rifle and Rocket.
class WeaponStepping : public EditorWindow, public testing::WithParamInterface<WeaponSteps> {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        // The weapon list must exist before start(). This is why the class derives from
        // EditorWindow and not from Tools, whose SetUp would already have started the window.
        writeFile(dir.file("game/Data/VTwep.wtb"),
                  "[Pistol]\r\nSprite=pistol\r\n[End]\r\n[Rifle]\r\nSprite=pistol\r\n[End]\r\n"
                  "[Rocket]\r\nSprite=pistol\r\n[End]\r\n");
        writeDataFile();
        start();
    }
};

TEST_P(WeaponStepping, WrapsAroundBothEnds) {
    // Confirms that the three weapons were loaded; the wrap-around cases mean nothing with any
    // other number.
    ASSERT_EQ(w->Document().Sprites->Weapons.size(), 3u);
    for (C key : GetParam().keys) run(key);
    const QString weapon = QString::fromLatin1(GetParam().weapon);
    EXPECT_EQ(w->ActiveTool()->Caption, QStringLiteral("Add Weapon (") + weapon + QStringLiteral(")"));
    EXPECT_TRUE(w->Action(QStringLiteral("Item/Add Weapon/") + weapon)->isChecked());
    click(0, 0);
    ASSERT_EQ(map().Items.size(), 1u);
    EXPECT_EQ(map().Items[0].Name, weapon);
    EXPECT_EQ(map().Items[0].Type, ItemWeapon);
}

// Stepping begins at Pistol even before a weapon tool has been chosen: one step back wraps to
// Rocket, two steps forward pass Rifle and reach Rocket, and a third wraps to Pistol. The last
// case steps back and forward again, then checks that the plain command keeps the weapon reached.
INSTANTIATE_TEST_SUITE_P(
    Window, WeaponStepping,
    testing::Values(WeaponSteps{{C::AddWeapon}, "Pistol"}, WeaponSteps{{C::AddPreviousWeapon}, "Rocket"},
                    WeaponSteps{{C::AddNextWeapon, C::AddNextWeapon}, "Rocket"},
                    WeaponSteps{{C::AddNextWeapon, C::AddNextWeapon, C::AddNextWeapon}, "Pistol"},
                    WeaponSteps{{C::AddPreviousWeapon, C::AddNextWeapon, C::AddWeapon}, "Pistol"}));

TEST(PlatformEditDialog, QuickValuesAndStatus) {
    RPlatform p = platform(0, 0, 40, 8);
    p.Bounce = -512;
    TFormPlatformEditTool dialog(p);
    EXPECT_EQ(dialog.QuickBox()->currentText(), QStringLiteral("1"));
    // Setting the text from code does not send this signal, which Qt reserves for a user's choice,
    // so the test emits it itself. Quick values 1 and 20 stand for -512 and -268435456, that is
    // -2^9 and -2^28.
    emit dialog.QuickBox()->textActivated(QStringLiteral("20"));
    EXPECT_EQ(dialog.BounceBox()->currentText(), QStringLiteral("-268435456"));
    EXPECT_EQ(dialog.Status(), QStringLiteral("The Platform is not flipped."));
    dialog.FlipHorizontal();
    EXPECT_TRUE(dialog.Status().startsWith(QStringLiteral("The Platform is flipped horizontally so")));
    dialog.Nudge(0, -1);  // the top's up arrow
    // The edits sit in the dialog's input fields until ReadValues() moves them into the platform,
    // so it has to run before Platform() is checked. X is then 40 because the flip exchanged it
    // with X2.
    dialog.ReadValues();
    EXPECT_EQ(dialog.Platform().Y, -1);
    EXPECT_EQ(dialog.Platform().X, 40);
    EXPECT_EQ(dialog.Platform().Bounce, -268435456.0);
}

// The 8 bounce bytes as the game reads them: bounceX in the low half, bounceY in the high one.
double bounceOf(float bounceX, float bounceY) {
    // The upper half is widened to 64 bits before the shift, since shifting a 32-bit value by 32
    // is undefined. For instance -268435456 has the bits C1B00000 00000000: the high half is -22
    // as a float and the low half is 0.
    return std::bit_cast<double>(std::uint64_t(std::bit_cast<std::uint32_t>(bounceY)) << 32 |
                                 std::bit_cast<std::uint32_t>(bounceX));
}

struct BounceEntry {
    double typed;
    bool taken;
};

class BounceBox : public testing::TestWithParam<BounceEntry> {};

// The bounce box takes only bounces whose two halves the game's physics survives; anything
// else leaves the bounce held before (-512).
TEST_P(BounceBox, TakesOnlyBouncesTheGameSurvives) {
    RPlatform p = platform(0, 0, 40, 8);
    p.Bounce = -512;
    TFormPlatformEditTool dialog(p);
    // Seventeen significant digits are enough for a double to survive the trip through text
    // unchanged, so the box receives exactly the bounce under test.
    dialog.BounceBox()->setCurrentText(QString::number(GetParam().typed, 'g', 17));
    dialog.ReadValues();
    const double expected = GetParam().taken ? GetParam().typed : -512;
    // The bit patterns are compared because both halves matter, and a comparison of values would
    // treat 0 and -0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(dialog.Platform().Bounce), std::bit_cast<std::uint64_t>(expected));
    // ReadValues() also rewrites the box, so after a refused entry it shows the bounce still held
    // and not the rejected text.
    EXPECT_EQ(dialog.BounceBox()->currentText(), EditorRules::FormatNumber(expected));
}

const float MaxBounce = EditorRules::MaxBounceVector;

// The limit itself is accepted with either sign. A bounceX of 2000 with bounceY 0 makes a double
// so small that it looks like zero, yet it must be refused for its low half. The values of 1e300
// in either direction are finite doubles, but their high halves read as floats of around 10^37.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, BounceBox,
    testing::Values(BounceEntry{0, true}, BounceEntry{-268435456, true},  // the strongest preset: bounceY -22
                    BounceEntry{bounceOf(0, -MaxBounce), true}, BounceEntry{bounceOf(0, MaxBounce), true},
                    BounceEntry{bounceOf(0, -1001), false}, BounceEntry{bounceOf(2000, 0), false},
                    BounceEntry{bounceOf(0, -3.4e38f), false}, BounceEntry{-1e300, false},
                    BounceEntry{1e300, false}));

// Quick values cover zero and negative bounces only, so a positive one yields an empty optional
// rather than a number. Zero maps to zero in both directions.
TEST(EditorRules, QuickValueOfPositiveBounceIsEmpty) {
    EXPECT_FALSE(EditorRules::QuickValue(5).has_value());
    EXPECT_EQ(EditorRules::QuickValue(0), 0);
    EXPECT_EQ(EditorRules::BounceOfQuickValue(0), 0);
}

}  // namespace
