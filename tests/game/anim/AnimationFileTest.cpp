/*
 * Checks the binary animation files: their byte layout, the round trip through writeSet and
 * readSet, and what a set holds after reading a damaged or missing file. distinctSet gives nearly
 * every field its own value, so a misplaced block shows up when sameAnimation compares the result.
 * The damage cases cut or alter the bytes of that set at offsets from blockStart. Each damaged
 * input is read both from memory and from a file, and both ways must give the same result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/anim/AnimationFile.h"
#include "tests/support/TestPaths.h"

namespace {

// Animation i has speed 0.1 (i + 1) and 2 + i % 3 keyframes, point j of keyframe k at
// (i, 10k + j), so every field of the file is told apart.
LowerAnimationSet distinctSet() {
    LowerAnimationSet set;
    for (int i = 0; i < 10; ++i) {
        set[i].speed = 0.1f * float(i + 1);
        // The counts run 2, 3, 4, 2, 3, 4 and so on, so blocks differ in length and a reader
        // assuming a fixed block size would lose its place.
        set[i].frames.assign(std::size_t(2 + i % 3), LowerPose{});
        for (std::size_t k = 0; k < set[i].frames.size(); ++k)
            for (std::size_t j = 0; j < 6; ++j) set[i].frames[k].point[j] = {float(i), float(10 * k + j)};
    }
    return set;
}

template <class Pose>
bool sameAnimation(const Animation<Pose>& a, const Animation<Pose>& b) {
    // Values are compared exactly, since floats stored as bytes must come back unchanged. The
    // counts are compared first, which keeps the loops below inside both animations.
    if (a.speed != b.speed || a.frames.size() != b.frames.size()) return false;
    for (std::size_t k = 0; k < a.frames.size(); ++k)
        for (std::size_t j = 0; j < a.frames[k].point.size(); ++j)
            if (a.frames[k].point[j].x != b.frames[k].point[j].x ||
                a.frames[k].point[j].y != b.frames[k].point[j].y)
                return false;
    return true;
}

std::vector<std::uint8_t> bytesOf(const LowerAnimationSet& set) {
    std::vector<std::uint8_t> bytes;
    writeSet(set, bytes);
    return bytes;
}

std::string asString(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Ten blocks of 8 + 2 * 48 bytes make 1040 for the six lower points, and ten of 8 + 2 * 40 make
// 880 for the five upper ones.
TEST(AnimationFile, DefaultSetsHaveTheFileSizesOfTenTwoKeyframeBlocks) {
    std::vector<std::uint8_t> lower, upper;
    writeSet(LowerAnimationSet{}, lower);
    writeSet(UpperAnimationSet{}, upper);
    EXPECT_EQ(lower.size(), 1040u);
    EXPECT_EQ(upper.size(), 880u);

    // Little-endian fields in order: speed, keyframe count, then the first point (0, -14).
    float speed = 0.008f, y = -14.0f;
    std::uint8_t expected[16] = {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(expected, &speed, 4);
    std::memcpy(expected + 12, &y, 4);
    EXPECT_EQ(std::memcmp(lower.data(), expected, sizeof expected), 0);
    EXPECT_EQ(std::memcmp(lower.data() + 104, expected, 8), 0)
        << "the second block starts after 8 + 96 bytes";
}

TEST(AnimationFile, WrittenSetsReadBackThroughFilesAndMemory) {
    TempDir dir;
    LowerAnimationSet lower = distinctSet();
    UpperAnimationSet upper;
    upper[3].frames.resize(5);
    upper[3].frames[4].point[2] = {-1.5f, 2.25f};
    upper[3].speed = 0.125f;
    ASSERT_TRUE(writeSet(lower, dir.file("L.vtv")));
    ASSERT_TRUE(writeSet(upper, dir.file("U.vtv")));

    LowerAnimationSet lowerBack;
    UpperAnimationSet upperBack;
    ASSERT_TRUE(readSet(lowerBack, dir.file("L.vtv")));
    ASSERT_TRUE(readSet(upperBack, dir.file("U.vtv")));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(sameAnimation(lowerBack[i], lower[i])) << i;
        EXPECT_TRUE(sameAnimation(upperBack[i], upper[i])) << i;
    }

    // Reading replaces keyframes: a set with more keyframes than the file drops the surplus.
    std::vector<std::uint8_t> bytes = bytesOf(lower);
    LowerAnimationSet longer;
    // Seven is more than the four keyframes distinctSet has at most, so every animation has to
    // shrink.
    for (auto& anim : longer.animations) anim.frames.resize(7);
    ASSERT_TRUE(readSet(longer, bytes.data(), bytes.size()));
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(sameAnimation(longer[i], lower[i])) << i;
}

TEST(AnimationFile, MissingFileLeavesTheSetAndUnwritablePathFails) {
    TempDir dir;
    LowerAnimationSet set;
    set[2].speed = 0.5f;
    EXPECT_FALSE(readSet(set, dir.file("none.vtv")));
    EXPECT_FLOAT_EQ(set[2].speed, 0.5f);
    EXPECT_EQ(set[2].frames.size(), 2u);
    EXPECT_FALSE(writeSet(set, dir.file("no/such/folder/L.vtv")));
}

// Offsets into the file of distinctSet: block i starts after the blocks before it.
std::size_t blockStart(int block) {
    std::size_t at = 0;
    // Eight bytes of speed and count come before the 48-byte keyframes. Block 3 starts at 104 +
    // 152 + 200 = 456.
    for (int i = 0; i < block; ++i) at += 8 + std::size_t(2 + i % 3) * 48;
    return at;
}

struct Damage {
    const char* name;
    std::size_t cutAt;    // the file ends here
    std::int32_t count;   // written as block 3's keyframe count, unless kKeep
    bool readOk;          // what readSet reports
    bool speedDefaulted;  // block 3 gets the default speed, keeping its keyframes
};

// Marks a case that leaves the count as written; it must differ from every count the cases do
// write.
constexpr std::int32_t kKeep = -12345;

class DamagedFile : public ::testing::TestWithParam<Damage> {};

// Blocks 0..2 are read whole in every case; block 3 is cut or broken; blocks 4..9 keep
// what the set had before reading.
TEST_P(DamagedFile, KeepsWhatComesAfterTheDamage) {
    const Damage& d = GetParam();
    const LowerAnimationSet source = distinctSet();
    std::vector<std::uint8_t> bytes = bytesOf(source);
    // The count follows the four bytes of speed. It is written before the cut, while block 3 is
    // still whole.
    if (d.count != kKeep) std::memcpy(bytes.data() + blockStart(3) + 4, &d.count, 4);
    // Only ever shortens: the whole file has 1472 bytes, so a cut at 100000 leaves it as it is.
    bytes.resize(std::min(bytes.size(), d.cutAt));

    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("L.vtv"), asString(bytes)));
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "from a file" : "from memory");
        LowerAnimationSet before;
        // 0.5 is not the default speed, so a block reset to 0.008 can be told from one left alone.
        for (auto& anim : before.animations) anim.speed = 0.5f;
        LowerAnimationSet set = before;
        bool ok = fromFile ? readSet(set, dir.file("L.vtv")) : readSet(set, bytes.data(), bytes.size());
        EXPECT_EQ(ok, d.readOk);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameAnimation(set[i], source[i])) << i;
        // The file's speed for block 3, 0.4, is not taken over when its count or keyframes fail:
        // the block keeps 0.5.
        Animation<LowerPose> expected3 = before[3];
        if (d.speedDefaulted) expected3.speed = 0.008f;
        EXPECT_TRUE(sameAnimation(set[3], expected3));
        for (int i = 4; i < 10; ++i) EXPECT_TRUE(sameAnimation(set[i], before[i])) << i;
    }
}

// A file that ends at 456 or inside the speed at 458 counts as a normal end and reads as true.
// Ending inside the count at 462, or at 524 with only 60 of the 96 keyframe bytes, is a failure,
// and so is a count that is negative or larger than the file can hold.
INSTANTIATE_TEST_SUITE_P(
    AnimationFile, DamagedFile,
    ::testing::Values(Damage{"EndsAtABlock", blockStart(3), kKeep, true, true},
                      Damage{"EndsInsideASpeed", blockStart(3) + 2, kKeep, true, true},
                      Damage{"EndsInsideACount", blockStart(3) + 6, kKeep, false, false},
                      Damage{"EndsInsideTheKeyframes", blockStart(3) + 8 + 60, kKeep, false, false},
                      Damage{"NegativeCount", 100000, -1, false, false},
                      Damage{"CountBeyondTheFile", 100000, 0x7fffffff, false, false}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// No bytes at all is the same as a file that ends at block 0: the read succeeds, the first
// animation falls back to the default speed and the next one is untouched.
TEST(AnimationFile, EmptyFileGivesTheFirstAnimationTheDefaultSpeed) {
    UpperAnimationSet set;
    set[0].speed = 0.5f;
    set[1].speed = 0.5f;
    EXPECT_TRUE(readSet(set, nullptr, 0));
    EXPECT_FLOAT_EQ(set[0].speed, 0.008f);
    EXPECT_FLOAT_EQ(set[1].speed, 0.5f);
}

}  // namespace
