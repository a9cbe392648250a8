/*
 * Checks the stick figures built from a LowerPose and an UpperPose: moving and mirroring their
 * points, the box around them, and the lines drawn from them. The expected numbers come from the
 * default poses, whose points lie around a local origin. The drawing test records calls in a
 * RecordingRenderer and compares them through expectLines.
 */
#include <gtest/gtest.h>

#include "game/anim/LowerPose.h"
#include "game/anim/PoseDrawing.h"
#include "game/anim/PoseTransform.h"
#include "game/anim/UpperPose.h"
#include "game/platform/Log.h"
#include "game/weapons/WorldCamera.h"
#include "tests/support/RecordingRenderer.h"

namespace {

// A match draws figures through the world camera, the end screen and the animator through
// the same operation.
static_assert(LineTarget<WorldCamera>);

// Point 0 of the legs starts at (0, -14), so 200 - 14 gives 186. The mirror has to come first,
// because it flips x about the origin and would otherwise flip the translation too.
TEST(Pose, MirrorThenTranslatePlacesAFigureFacingRight) {
    LowerPose pose;
    mirror(pose);
    translate(pose, 300, 200);
    EXPECT_FLOAT_EQ(point(pose, 0).x, 300);
    EXPECT_FLOAT_EQ(point(pose, 0).y, 186);
    // The knee that was behind (x -5) is now in front.
    EXPECT_FLOAT_EQ(point(pose, 2).x, 305);
    EXPECT_FLOAT_EQ(point(pose, 2).y, 205);

    UpperPose arms;
    mirror(arms);
    // The arms hang from point 0 of the legs, already placed at (300, 186). Their point 3 is (-10,
    // 8), mirrored to (10, 8), and so lands at (310, 194).
    translate(arms, point(pose, 0).x, point(pose, 0).y);
    EXPECT_FLOAT_EQ(arms.point[3].x, 310);
    EXPECT_FLOAT_EQ(arms.point[3].y, 194);
}

TEST(Pose, BoundsFollowThePointsOnlyWhenRecomputed) {
    LowerPose pose;
    EXPECT_FLOAT_EQ(pose.bounds.minX, -5);
    EXPECT_FLOAT_EQ(pose.bounds.minY, -14);
    EXPECT_FLOAT_EQ(pose.bounds.maxX, 5);
    EXPECT_FLOAT_EQ(pose.bounds.maxY, 12);
    translate(pose, 100, 50);
    // translate moves the points and leaves the box stale until computeBounds runs.
    EXPECT_FLOAT_EQ(pose.bounds.minX, -5);
    pose.computeBounds();
    EXPECT_FLOAT_EQ(pose.bounds.minX, 95);
    EXPECT_FLOAT_EQ(pose.bounds.minY, 36);
    EXPECT_FLOAT_EQ(pose.bounds.maxX, 105);
    EXPECT_FLOAT_EQ(pose.bounds.maxY, 62);

    // A figure left of and above the map origin still gets its own box.
    translate(pose, -200, -100);
    // The moves add up to (-100, -50), so the largest x is 5 - 100 = -95. A maximum that started
    // from zero would stay at 0 here.
    pose.computeBounds();
    EXPECT_FLOAT_EQ(pose.bounds.maxX, -95);
    EXPECT_FLOAT_EQ(pose.bounds.maxY, -38);
}

struct Line {
    float x1, y1, x2, y2;
};

void expectLines(const RecordingRenderer& renderer, const std::vector<Line>& lines, Colour colour) {
    auto calls = renderer.callsOf(RecordingRenderer::Op::Line);
    // A wrong count ends the comparison here, before the loop can index past the recorded calls.
    ASSERT_EQ(calls.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_FLOAT_EQ(calls[i].v[0], lines[i].x1) << "line " << i;
        EXPECT_FLOAT_EQ(calls[i].v[1], lines[i].y1) << "line " << i;
        EXPECT_FLOAT_EQ(calls[i].v[2], lines[i].x2) << "line " << i;
        EXPECT_FLOAT_EQ(calls[i].v[3], lines[i].y2) << "line " << i;
        EXPECT_EQ(calls[i].colour, colour) << "line " << i;
        EXPECT_EQ(calls[i].colourEnd, colour) << "line " << i;
    }
}

TEST(Pose, DrawPoseDrawsTheBonesInOrderInOneColour) {
    MemoryLog log;
    RecordingRenderer renderer(log);
    const Colour black = makeColour(0, 0, 0, 255);

    LowerPose legs;
    translate(legs, 10, 20);
    drawPose(legs, renderer, black);
    expectLines(renderer,
                {{10, 6, 10, 18}, {10, 18, 5, 25}, {10, 18, 15, 25}, {5, 25, 5, 32}, {15, 25, 15, 32}},
                black);

    // Without this the five leg lines would be counted with the four arm lines.
    renderer.clear();
    const Colour red = makeColour(255, 0, 0, 150);
    UpperPose arms;
    drawPose(arms, renderer, red);
    expectLines(renderer, {{0, 0, -5, 5}, {0, 0, 5, 5}, {-5, 5, -10, 8}, {5, 5, 3, 8}}, red);
}

}  // namespace
