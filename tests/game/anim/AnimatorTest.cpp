/*
 * Drives the in-game animation editor through a simulated app: the tests click, tap keys and type
 * console commands, then look at the world's animation sets, the drawn texts and the saved files.
 * Each fixture test starts in a fresh match with the animator already entered and one frame drawn.
 * Poses are stored relative to the screen centre (400, 300), so a click at (420, 250) means the
 * point (20, -50). Edits change the world's own sets, and a new match sees them only once Save has
 * written the files.
 */
#include "game/anim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/anim/AnimationFile.h"
#include "game/platform/InputSystem.h"
#include "game/shell/Console.h"
#include "tests/game/world/ToolModeApp.h"

namespace {

GameMap floorMap() {
    GameMap map;
    map.addPlatform(0, 100, 400, 120);
    map.spawnPoints().push_back({100, 80, 0});
    // The bounds are worked out last, when the platform and spawn point are in place.
    map.recomputeBounds();
    return map;
}

bool isDefault(const LowerPose& pose) {
    // A newly built pose is the reference, so the check follows the default values if they change.
    const LowerPose fresh;
    for (std::size_t i = 0; i < pose.point.size(); ++i)
        if (pose.point[i].x != fresh.point[i].x || pose.point[i].y != fresh.point[i].y) return false;
    return true;
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A match on a floor with the animator entered from the console, one frame drawn.
class AnimatorTest : public testing::Test {
protected:
    // The flag goes on to the simulated app; only the tests that look at drawn quads ask for
    // sprites.
    explicit AnimatorTest(bool withSprites = false) : t(withSprites) {}

    void SetUp() override {
        t.writeMap("floor.vtm", floorMap());
        ASSERT_TRUE(t.start("floor.vtm"));
        t.console("animator");
        // A fatal failure in SetUp skips the test body, so the tests may use the animator without
        // checking it again.
        ASSERT_NE(animator(), nullptr);
        t.frame();
    }

    // Looked up on every call, because the world drops its animator when it is left and a new
    // match starts without one.
    Animator* animator() { return t.world().animator(); }
    LowerAnimationSet& lower() { return t.world().lowerSet(); }
    UpperAnimationSet& upper() { return t.world().upperSet(); }

    // Clicks the centre of the button with that label, then draws a frame.
    void press(const std::string& label) {
        for (const Animator::Button& b : animator()->buttons())
            if (b.label == label) {
                // The loop is left right after the frame, so it does not go on over a button list
                // that the frame may have rebuilt.
                t.click(1, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
                t.frame();
                return;
            }
        // Ends only this helper; the calling test is marked as failed but runs on.
        FAIL() << "no button " << label;
    }

    ToolModeApp t;
};

TEST_F(AnimatorTest, FrameButtonsStopAtTheFirstAndLastKeyframe) {
    press("<<<");
    EXPECT_EQ(animator()->shownFrame(), 0);
    EXPECT_TRUE(contains(t.textsDrawn(), "Frame 1/2"));
    // With two keyframes the first press reaches index 1 and the other two must stay there. The
    // drawn text counts from 1, the index from 0.
    for (int i = 0; i < 3; ++i) press(">>>");
    EXPECT_EQ(animator()->shownFrame(), 1);
    EXPECT_TRUE(contains(t.textsDrawn(), "Frame 2/2"));
    press("<<<");
    press("<<<");
    EXPECT_EQ(animator()->shownFrame(), 0);
}

TEST_F(AnimatorTest, CycleAnimsWrapsFromTheLastAnimationToTheFirstAtItsFirstKeyframe) {
    // Nine presses go from animation 0 to 9, the last of the ten, so the next one has to wrap.
    for (int i = 0; i < 9; ++i) press("Cycle Anims");
    EXPECT_EQ(animator()->animation(), 9);
    EXPECT_TRUE(contains(t.textsDrawn(), "Unused"));
    // Leaves keyframe 0 first, so that the return to it below is the work of the cycle button.
    press(">>>");
    EXPECT_EQ(animator()->shownFrame(), 1);
    press("Cycle Anims");
    EXPECT_EQ(animator()->animation(), 0);
    EXPECT_EQ(animator()->shownFrame(), 0);
    EXPECT_TRUE(contains(t.textsDrawn(), "Standing"));
    EXPECT_TRUE(contains(t.textsDrawn(), "Frame 1/2"));
}

TEST_F(AnimatorTest, RightClickPutsTheSelectedPointUnderTheCursor) {
    // Point 0 is selected from the start. 420 - 400 = 20 and 250 - 300 = -50 are its new
    // coordinates; the second click puts it back on its default (0, -14).
    t.click(3, 420, 250);
    EXPECT_FLOAT_EQ(lower()[0].frames[0].point[0].x, 20);
    EXPECT_FLOAT_EQ(lower()[0].frames[0].point[0].y, -50);
    t.frame();
    t.click(3, 400, 286);
    EXPECT_FLOAT_EQ(lower()[0].frames[0].point[0].x, 0);
    EXPECT_FLOAT_EQ(lower()[0].frames[0].point[0].y, -14);
    // Only the shown keyframe changes.
    EXPECT_FLOAT_EQ(lower()[0].frames[1].point[0].y, -14);
    EXPECT_FLOAT_EQ(lower()[1].frames[0].point[0].y, -14);
}

// A click position and the index of the point it has to select.
struct PickCase {
    float x, y;
    int vertex;
};

class AnimatorPickTest : public AnimatorTest, public testing::WithParamInterface<PickCase> {};

// The default lower pose drawn at the centre: (400, 286), (400, 298), (395, 305), (405, 305),
// (395, 312), (405, 312).
TEST_P(AnimatorPickTest, LeftClickSelectsTheNearestDrawnPoint) {
    t.click(1, GetParam().x, GetParam().y);
    EXPECT_EQ(animator()->vertex(), GetParam().vertex);
}

// (407, 314) is 2 off point 5 in both directions. (390, 311) is nearer to point 4 at (395, 312)
// than to point 3's neighbour at (395, 305). At (400, 292) points 0 and 1 are both 6 away, so a
// later point must be strictly nearer to win.
INSTANTIATE_TEST_SUITE_P(Points, AnimatorPickTest,
                         testing::Values(PickCase{407, 314, 5}, PickCase{390, 311, 4}, PickCase{400, 280, 0},
                                         PickCase{406, 304, 3},
                                         // Halfway between the torso top and the hip: the lower index wins.
                                         PickCase{400, 292, 0}));

TEST_F(AnimatorTest, WhilePlayingButtonsAndSelectionDoNotReactAndUpAndDownChangeTheSpeed) {
    t.tap(KeyCode::V);
    ASSERT_TRUE(animator()->playing());
    press(">>>");
    // This click would select point 5 if the animator were not playing.
    t.click(1, 405, 312);
    EXPECT_EQ(animator()->shownFrame(), 0);
    EXPECT_EQ(animator()->vertex(), 0);

    t.keys().press(KeyCode::UpArrow);
    t.frames(10);
    t.keys().release(KeyCode::UpArrow);
    // The frame after the release must add nothing: ten held frames at 0.001 each take the speed
    // from 0.008 to 0.018, and four frames down bring it to 0.014.
    t.frame();
    EXPECT_NEAR(lower()[0].speed, 0.008f + 10 * 0.001f, 1e-5f);
    EXPECT_TRUE(contains(t.textsDrawn(), "Speed: 0.018000"));
    t.keys().press(KeyCode::DownArrow);
    t.frames(4);
    t.keys().release(KeyCode::DownArrow);
    t.frame();
    EXPECT_NEAR(lower()[0].speed, 0.014f, 1e-5f);

    t.tap(KeyCode::V);
    EXPECT_FALSE(animator()->playing());
    press(">>>");
    EXPECT_EQ(animator()->shownFrame(), 1);
}

TEST_F(AnimatorTest, FramesAreAddedDeletedDownToTwoAndCleared) {
    press("Add Frame");
    press("Add Frame");
    ASSERT_EQ(lower()[0].frames.size(), 4u);
    press(">>>");
    press(">>>");
    t.click(3, 430, 260);  // keyframe 2 is the one changed
    ASSERT_FALSE(isDefault(lower()[0].frames[2]));
    // The changed keyframe 2 is the one shown. Finding only default poses afterwards proves that
    // it was deleted, and not the last one, and the view goes back to the first keyframe.
    press("Delete Frame");
    EXPECT_EQ(lower()[0].frames.size(), 3u);
    EXPECT_EQ(animator()->shownFrame(), 0);
    for (const LowerPose& pose : lower()[0].frames) EXPECT_TRUE(isDefault(pose));
    // The first press goes from three keyframes to two and the second must change nothing.
    press("Delete Frame");
    press("Delete Frame");
    EXPECT_EQ(lower()[0].frames.size(), 2u);

    // A third keyframe and a moved point give Clear Frames both a count and a pose to reset.
    press("Add Frame");
    t.click(3, 430, 260);
    ASSERT_FALSE(isDefault(lower()[0].frames[0]));
    press("Clear Frames");
    ASSERT_EQ(lower()[0].frames.size(), 2u);
    for (const LowerPose& pose : lower()[0].frames) EXPECT_TRUE(isDefault(pose));
}

TEST_F(AnimatorTest, USwitchesToTheUpperBodyWhosePointsHangFromTheCentre) {
    t.tap(letterKey('U'));
    ASSERT_TRUE(animator()->upperBody());
    EXPECT_TRUE(contains(t.textsDrawn(), "Normal"));
    // Upper points are drawn at the centre plus their own coordinates: (-10, 8) appears at (390,
    // 308). The right click then stores 380 - 400 = -20 and 320 - 300 = 20.
    t.click(1, 389, 309);  // a hand, drawn at (390, 308)
    EXPECT_EQ(animator()->vertex(), 3);
    t.click(3, 380, 320);
    EXPECT_FLOAT_EQ(upper()[0].frames[0].point[3].x, -20);
    EXPECT_FLOAT_EQ(upper()[0].frames[0].point[3].y, 20);
    EXPECT_FLOAT_EQ(lower()[0].frames[0].point[3].x, 5) << "the lower body is untouched";
}

TEST_F(AnimatorTest, SaveWritesBothFilesAndANewMatchReadsThePoses) {
    t.click(3, 410, 270);
    t.tap(letterKey('U'));
    t.click(3, 390, 290);
    press("Add Frame");
    press("Save");
    EXPECT_EQ(readFile(t.file("Data/LDefault.vtv")).size(), 1040u);
    // Ten block headers of 8 bytes and 21 keyframes of 40, one more than the default twenty.
    EXPECT_EQ(readFile(t.file("Data/UDefault.vtv")).size(), 10u * 8 + 40 * 21);

    // Starts another match, whose sets come from the saved files, so the values below have been
    // through a write and a read.
    t.console("map floor 2");
    ASSERT_NE(t.app().world(), nullptr);
    EXPECT_EQ(t.world().animator(), nullptr);
    EXPECT_FLOAT_EQ(lower()[0].frames[0].point[0].x, 10);
    EXPECT_FLOAT_EQ(lower()[0].frames[0].point[0].y, -30);
    EXPECT_FLOAT_EQ(upper()[0].frames[0].point[0].x, -10);
    EXPECT_FLOAT_EQ(upper()[0].frames[0].point[0].y, -10);
    EXPECT_EQ(upper()[0].frames.size(), 3u);
}

// Both files go through a temporary: a save that fails part-way (here a file-size limit below
// the new files' size) keeps each old file whole and says so on the console and in the log.
TEST_F(AnimatorTest, ASaveThatFailsPartWayKeepsBothOldFiles) {
    press("Save");
    const std::string lowerBefore = readFile(t.file("Data/LDefault.vtv"));
    const std::string upperBefore = readFile(t.file("Data/UDefault.vtv"));
    ASSERT_GT(lowerBefore.size(), 512u);
    ASSERT_GT(upperBefore.size(), 512u);
    // Both sets grow by a keyframe, so a save that did get through would change both files.
    press("Add Frame");
    t.tap(letterKey('U'));
    press("Add Frame");
    underFileSizeLimit(512, [&] {
        press("Save");
        return true;
    });
    EXPECT_EQ(readFile(t.file("Data/LDefault.vtv")), lowerBefore);
    EXPECT_EQ(readFile(t.file("Data/UDefault.vtv")), upperBefore);
    const auto& lines = t.app().console()->lines;
    ASSERT_GE(lines.size(), 2u);
    // rfind from position 0 tests for a prefix, which leaves the reason after the colon open. The
    // lower file's line comes first, and the upper one follows because the first failure does not
    // stop the second write.
    EXPECT_EQ(lines[lines.size() - 2].rfind("Could not write \"Data/LDefault.vtv\": ", 0), 0u)
        << lines[lines.size() - 2];
    EXPECT_EQ(lines.back().rfind("Could not write \"Data/UDefault.vtv\": ", 0), 0u) << lines.back();
    // Nothing is left beside them.
    for (const auto& entry : std::filesystem::directory_iterator(t.file("Data")))
        EXPECT_EQ(entry.path().filename().string().rfind(".vtsave", 0), std::string::npos) << entry.path();
    // With the limit gone the same edits can be saved, so the failed attempt has not lost them.
    press("Save");
    EXPECT_GT(readFile(t.file("Data/LDefault.vtv")).size(), lowerBefore.size());
    EXPECT_GT(readFile(t.file("Data/UDefault.vtv")).size(), upperBefore.size());
    // The log has the lines too. It is checked with folders in the files' places, since under
    // the file-size limit the log itself cannot grow.
    for (const char* name : {"Data/LDefault.vtv", "Data/UDefault.vtv"}) {
        std::filesystem::remove(t.file(name));
        // A folder under the file's name makes the write fail without limiting the log.
        std::filesystem::create_directory(t.file(name));
    }
    press("Save");
    const std::string log = readFile(t.file("Log.txt"));
    EXPECT_NE(log.find("Could not write \"Data/LDefault.vtv\": "), std::string::npos);
    EXPECT_NE(log.find("Could not write \"Data/UDefault.vtv\": "), std::string::npos);
}

TEST_F(AnimatorTest, TheMatchStaysFrozenUntilEscapeLeaves) {
    // Longer than the 300 frames in which the soldier appears once the animator is left.
    t.frames(400);
    EXPECT_FALSE(t.world().soldier(0).alive) << "nobody spawns while the animator is on";
    t.tap(KeyCode::Escape);
    EXPECT_EQ(animator(), nullptr);
    EXPECT_FALSE(t.world().endQuestionOpen());
    t.frames(300);
    EXPECT_TRUE(t.world().soldier(0).alive);
    // The console's command enters it again, and leaves it as well.
    t.console("animator");
    EXPECT_NE(animator(), nullptr);
    t.console("animator");
    // The command only marks the animator as finished; the world removes it in the next frame.
    EXPECT_TRUE(animator()->finished());
    t.frame();
    EXPECT_EQ(animator(), nullptr);
}

// Builds its own app instead of using the fixture, because the file has to be in place before the
// match starts and reads it.
TEST(AnimatorFileTest, AnAnimationWithoutKeyframesFromAFileShowsTheDefaultPoseUntilOneIsAdded) {
    ToolModeApp t;
    LowerAnimationSet set;
    set[0].frames.clear();
    ASSERT_TRUE(writeSet(set, t.file("Data/LDefault.vtv")));
    t.writeMap("floor.vtm", floorMap());
    ASSERT_TRUE(t.start("floor.vtm"));
    t.console("animator");
    t.frame();
    EXPECT_TRUE(contains(t.textsDrawn(), "Frame 0/0"));
    t.click(3, 420, 250);  // no keyframe to change
    t.click(1, 700, 535);  // >>>
    t.frame();
    EXPECT_EQ(t.world().animator()->shownFrame(), 0);
    // Playing an animation with no keyframes for a few frames must do no harm either.
    t.tap(KeyCode::V);
    t.frames(3);
    t.tap(KeyCode::V);
    t.click(1, 300, 495);  // Add Frame
    t.frame();
    EXPECT_TRUE(contains(t.textsDrawn(), "Frame 1/1"));
    t.click(3, 420, 250);
    // The selected point is asked for, not assumed to be 0, as the left clicks above may have
    // changed the selection. Its x is 420 - 400 = 20.
    EXPECT_FLOAT_EQ(t.world().lowerSet()[0].frames[0].point[std::size_t(t.world().animator()->vertex())].x,
                    20);
}

class AnimatorSpriteTest : public AnimatorTest {
protected:
    AnimatorSpriteTest() : AnimatorTest(true) {}

    // The quads of the last frame drawn with that alpha, as centre points.
    std::vector<Vec2> quadCentres(std::uint8_t alpha) {
        // The recorded quads are told apart by alpha alone: 255 finds the mark on the selected
        // point and 240 the cursor. The centre is halfway between two opposite corners.
        std::vector<Vec2> centres;
        for (const auto& call : t.recorder().calls)
            if (call.op == RecordingRenderer::Op::Quad && call.alpha == alpha)
                centres.push_back({(call.v[0] + call.v[2]) / 2, (call.v[1] + call.v[3]) / 2});
        return centres;
    }
};

TEST_F(AnimatorSpriteTest, TheSelectedPointIsMarkedAndTheCursorFollowsTheMouse) {
    t.moveMouse(123, 456);
    t.click(1, 405, 312);
    // The click took the mouse to (405, 312). Moving it away again keeps the cursor and the mark
    // in different places, so neither can pass for the other.
    t.moveMouse(123, 456);
    t.frame();
    std::vector<Vec2> marks = quadCentres(255);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(marks[0].x, 405);
    EXPECT_FLOAT_EQ(marks[0].y, 312);
    std::vector<Vec2> cursors = quadCentres(240);
    ASSERT_EQ(cursors.size(), 1u);
    EXPECT_FLOAT_EQ(cursors[0].x, 123);
    EXPECT_FLOAT_EQ(cursors[0].y, 456);
}

}  // namespace
