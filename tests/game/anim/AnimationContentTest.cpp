/*
 * Reads the authored text sources of the lower and upper body animations and checks their keyframe
 * counts, speeds and poses. readSource turns a text into a set, which the tests inspect pose by
 * pose or hand to writeSet for its binary form. The generated files must equal those same bytes,
 * and a table of broken texts checks the reader's messages. The source and run folders come from
 * environment variables, with the current folder as the fallback.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/anim/AnimationSource.h"
#include "game/anim/AnimationFile.h"
#include "tests/support/TestPaths.h"

namespace {

std::string sourceDir() {
    const char* dir = std::getenv("VT_SOURCE_DIR");
    return std::string(dir != nullptr ? dir : ".") + "/content/anim/";
}

template <class Set>
Set readSource(const std::string& name) {
    // A failed read is reported but does not end the test, so later checks run on whatever the
    // reader left in the set.
    Set set;
    std::string error;
    EXPECT_TRUE(readAnimationSource(sourceDir() + name, set, error)) << error;
    return set;
}

// Every animation the game plays is authored, and the file has one block per animation.
template <class Set>
void expectAuthoredAndSized(const Set& set, std::size_t keyframeBytes) {
    std::size_t size = 0;
    for (int i = 0; i < Set::kSize; ++i) {
        const auto& anim = set[i];
        // An animation named "Unused" may lack keyframes or speed, but it still has a block in the
        // file and so still counts towards the size.
        if (std::string(Set::name(i)) != "Unused") {
            EXPECT_GE(anim.frames.size(), 2u) << Set::name(i);
            EXPECT_GT(anim.speed, 0.0f) << Set::name(i);
        }
        // Eight bytes hold the speed and the keyframe count: a lower animation with two keyframes
        // of 48 bytes takes 8 + 96 = 104.
        size += 8 + anim.frames.size() * keyframeBytes;
    }
    std::vector<std::uint8_t> bytes;
    writeSet(set, bytes);
    EXPECT_EQ(bytes.size(), size);
}

TEST(AnimationContent, LowerBodyStandsOnTheGround) {
    auto set = readSource<LowerAnimationSet>("lower.txt");
    expectAuthoredAndSized(set, kLowerKeyframeBytes);
    for (int i = 0; i < LowerAnimationSet::kSize; ++i)
        for (const LowerPose& pose : set[i].frames) {
            // y grows downwards, so the lowest point is the one with the largest y, and the search
            // starts far above the soldier.
            float lowest = -1000;
            for (const Vec2& p : pose.point) lowest = std::max(lowest, p.y);
            // y = 12 is the bottom of the soldier's box: nothing may sink into the platform.
            EXPECT_LE(lowest, 12.0f) << LowerAnimationSet::name(i);
            bool grounded =
                i == kLowerStanding || i == kLowerRunning || i == kLowerCrouched || i == kLowerCrouchMove;
            if (grounded) {
                // Points 4 and 5 are the feet. Taking the larger y lets the other foot be in the
                // air: 12 and 5 pass, 11 and 5 do not.
                EXPECT_FLOAT_EQ(std::max(pose.point[4].y, pose.point[5].y), 12.0f)
                    << LowerAnimationSet::name(i) << ": a foot on the ground in every keyframe";
            }
        }
}

TEST(AnimationContent, UpperBodyTurnsAboutTheShoulderAndReturnsToNormal) {
    auto set = readSource<UpperAnimationSet>("upper.txt");
    expectAuthoredAndSized(set, kUpperKeyframeBytes);
    for (int i = 0; i < UpperAnimationSet::kSize; ++i)
        for (const UpperPose& pose : set[i].frames) {
            // Point 0 is the shoulder and must sit exactly on the origin in every keyframe, or the
            // arms would shift as they turn.
            EXPECT_EQ(pose.point[0].x, 0.0f) << UpperAnimationSet::name(i);
            EXPECT_EQ(pose.point[0].y, 0.0f) << UpperAnimationSet::name(i);
        }
    // The weapons play these once and the soldier goes back to Normal, so each ends on the
    // normal hold and the arms do not jump.
    const UpperPose& hold = set[kUpperNormal].frames.front();
    for (int i : {kUpperKick, kUpperReloadPlatinum, kUpperUse}) {
        const UpperPose& last = set[i].frames.back();
        for (std::size_t j = 0; j < hold.point.size(); ++j) {
            EXPECT_EQ(last.point[j].x, hold.point[j].x) << UpperAnimationSet::name(i) << " point " << j;
            EXPECT_EQ(last.point[j].y, hold.point[j].y) << UpperAnimationSet::name(i) << " point " << j;
        }
    }
}

// The files in the runnable folder are what the sources say, written by the game's writer.
TEST(AnimationContent, GeneratedFilesMatchTheSources) {
    const char* run = std::getenv("VT_RUN_DIR");
    std::string data = std::string(run != nullptr ? run : ".") + "/Data/";
    // Without built content there is nothing to compare, so the test is skipped rather than
    // failed.
    if (!std::filesystem::exists(data + "LDefault.vtv")) GTEST_SKIP() << "content not built";
    std::vector<std::uint8_t> lower, upper;
    writeSet(readSource<LowerAnimationSet>("lower.txt"), lower);
    writeSet(readSource<UpperAnimationSet>("upper.txt"), upper);
    EXPECT_EQ(readFile(data + "LDefault.vtv"), std::string(lower.begin(), lower.end()));
    EXPECT_EQ(readFile(data + "UDefault.vtv"), std::string(upper.begin(), upper.end()));
}

struct BadSource {
    const char* name;
    const char* text;
    const char* error;  // the end of the message, after "<path>:"
};

class AnimationSourceErrors : public ::testing::TestWithParam<BadSource> {};

TEST_P(AnimationSourceErrors, NameTheLineAndLeaveTheSet) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("s.txt"), GetParam().text));
    UpperAnimationSet set;
    // A speed other than the default shows whether a failed read touched the set. Two of the cases
    // give [Normal] a speed of 1 before their bad line, and 0.5 must still survive.
    set[0].speed = 0.5f;
    std::string error;
    EXPECT_FALSE(readAnimationSource(dir.file("s.txt"), set, error));
    EXPECT_EQ(error, dir.file("s.txt") + ":" + GetParam().error);
    EXPECT_FLOAT_EQ(set[0].speed, 0.5f);
    EXPECT_EQ(set[0].frames.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    AnimationContent, AnimationSourceErrors,
    ::testing::Values(
        BadSource{"WrongPointCount", "[Normal]\nspeed 1\nframe 0,0 1,1 2,2 3,3\n",
                  "3: 5 points expected in a frame, got 4"},
        BadSource{"NotAPoint", "[Normal]\nspeed 1\nframe 0,0 1,1 2:2 3,3 4,4\n",
                  "3: point \"2:2\" is not x,y"},
        BadSource{"UnknownSection", "[Running]\n", "1: unknown or repeated section \"[Running]\""},
        BadSource{"RepeatedSection",
                  "[Kick]\nspeed 1\nframe 0,0 0,0 0,0 0,0 0,0\nframe 0,0 0,0 0,0 0,0 0,0\n[Kick]\n",
                  "5: unknown or repeated section \"[Kick]\""},
        BadSource{"OneFrame", "[Kick]\nspeed 1\nframe 0,0 0,0 0,0 0,0 0,0\n",
                  "3: section [Kick] needs two frames"},
        BadSource{"NoSpeed", "[Kick]\nframe 0,0 0,0 0,0 0,0 0,0\nframe 0,0 0,0 0,0 0,0 0,0\n",
                  "3: section [Kick] has no speed"}),
    [](const ::testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

}  // namespace
