/*
 * Feeds word lists straight to CommandLine::parse and checks the fields and error messages that
 * come back, with no application running. Two tables drive parameterised tests: one for the
 * switches that pick the back end and colour depth, one for input that must be refused with a
 * reason. The plain tests cover options that take values and the ends of the fixed step range.
 * parse reports trouble through the errors list, so several tests look at that list as well as at
 * the fields.
 */
#include "game/shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct BackEndCase {
    std::vector<std::string> words;
    bool direct3d;
    int depth;
};

class BackEndChoice : public testing::TestWithParam<BackEndCase> {};

TEST_P(BackEndChoice, FollowsTheSwitches) {
    CommandLine line = CommandLine::parse(GetParam().words);
    EXPECT_EQ(line.direct3d, GetParam().direct3d);
    EXPECT_EQ(line.colourDepth, GetParam().depth);
}

// -ogl beats -d3d in either order, so the result does not depend on which comes last. With no
// words at all the depth is 16 and Direct3D is off. The last case shows that -32 counts even
// inside a longer word: x-32y gives a depth of 32.
INSTANTIATE_TEST_SUITE_P(Cases, BackEndChoice,
                         testing::Values(BackEndCase{{}, false, 16}, BackEndCase{{"-d3d"}, true, 16},
                                         BackEndCase{{"-d3d", "-ogl"}, false, 16},
                                         BackEndCase{{"-ogl", "-d3d"}, false, 16},
                                         BackEndCase{{"-32"}, false, 32},
                                         BackEndCase{{"-d3d", "--windowed", "-32"}, true, 32},
                                         BackEndCase{{"x-32y"}, false, 32}));

TEST(CommandLine, ReadsTheTestingOptions) {
    CommandLine line = CommandLine::parse({"--windowed", "--headless", "--frames", "120", "--fixed-step",
                                           "1.25", "--seed", "7", "--input-script", "k.txt"});
    EXPECT_TRUE(line.errors.empty());
    EXPECT_TRUE(line.windowed);
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 120);
    EXPECT_FLOAT_EQ(line.fixedStep.value(), 1.25f);
    EXPECT_EQ(line.seed.value(), 7u);
    EXPECT_EQ(line.inputScript, "k.txt");

    CommandLine cycle =
        CommandLine::parse({"--fixed-step", "1,2.5,0.5", "--replay", "a.vtd", "--record", "b.vtd"});
    EXPECT_TRUE(cycle.errors.empty());
    // The first entry of a list doubles as the plain fixed step: 1,2.5,0.5 gives a fixedStep of
    // 1.0 and a cycle holding all three.
    EXPECT_FLOAT_EQ(cycle.fixedStep.value(), 1.0f);
    EXPECT_EQ(cycle.fixedStepCycle, (std::vector<float>{1.0f, 2.5f, 0.5f}));
    EXPECT_EQ(cycle.replay, "a.vtd");
    EXPECT_EQ(cycle.record, "b.vtd");
    // One bad entry refuses the list: an empty place counts as bad, and the 0 in 1,0 is below the
    // 0.001 minimum.
    for (const char* bad : {"1,", ",1", "1,0", "1,,2", "1,x"})
        EXPECT_FALSE(CommandLine::parse({"--fixed-step", bad}).errors.empty()) << bad;
}

TEST(CommandLine, ReadsTheNetworkOptions) {
    CommandLine line =
        CommandLine::parse({"--host", "--map", "arena", "--name", "Ann B", "--net-loss", "10"});
    EXPECT_TRUE(line.errors.empty());
    // The word after --host is an option here, so it is not taken as the port and the default
    // 23073 stands.
    EXPECT_EQ(line.host, 23073);
    EXPECT_EQ(line.map, "arena");
    EXPECT_EQ(line.name, "Ann B");
    EXPECT_EQ(line.netLoss, 10);
    EXPECT_EQ(CommandLine::parse({"--host", "4000"}).host, 4000);
    EXPECT_EQ(CommandLine::parse({"--host", "0", "--headless"}).host, 0);
    EXPECT_EQ(CommandLine::parse({"--connect", "127.0.0.1:4000"}).connect, "127.0.0.1:4000");
    // An optional keeps port 0, accepted above, apart from --host not being given.
    EXPECT_FALSE(CommandLine().host.has_value());
}

struct BadCase {
    std::vector<std::string> words;
    const char* says;  // part of the message
};

class BadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAReason) {
    CommandLine line = CommandLine::parse(GetParam().words);
    // An ASSERT, since errors[0] is read next. Exactly one error also means a refused value is
    // used up with its option: in --frames -16, the -16 does not come back as a second, unknown
    // option.
    ASSERT_EQ(line.errors.size(), 1u) << GetParam().words[0];
    EXPECT_NE(line.errors[0].find(GetParam().says), std::string::npos) << line.errors[0];
    // A refused value is not kept either.
    const CommandLine defaults;
    EXPECT_EQ(line.frames, defaults.frames);
    EXPECT_EQ(line.players, defaults.players);
    EXPECT_FALSE(line.fixedStep.has_value());
    EXPECT_FALSE(line.seed.has_value());
}

// Many cases sit just outside a limit: 129 players, port 65536, seed 4294967296 (2 to the power
// 32), a name of 15 letters where 14 fit. -2147483649 is one below the smallest 32-bit int, so it
// must be refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    testing::Values(
        BadCase{{"--frames"}, "needs a value"}, BadCase{{"--frames", "x"}, "whole number"},
        BadCase{{"--frames", "-16"}, "whole number"},
        BadCase{{"--frames", "99999999999999999999"}, "whole number"},
        BadCase{{"--players", "0"}, "1 to 128"}, BadCase{{"--players", "129"}, "1 to 128"},
        BadCase{{"--players", "-2147483649"}, "1 to 128"}, BadCase{{"--players", "1e3"}, "1 to 128"},
        BadCase{{"--players", ""}, "1 to 128"}, BadCase{{"--seed", ""}, "0 to 4294967295"},
        BadCase{{"--fixed-step", "0"}, "0.001 to 1000"}, BadCase{{"--fixed-step", "nan"}, "0.001 to 1000"},
        BadCase{{"--fixed-step", "1e30"}, "0.001 to 1000"},
        BadCase{{"--fixed-step", "1e11"}, "0.001 to 1000"},
        BadCase{{"--fixed-step", "0.0009"}, "0.001 to 1000"},
        BadCase{{"--fixed-step", "1000.5"}, "0.001 to 1000"}, BadCase{{"--seed", "-1"}, "not a negative one"},
        BadCase{{"--seed", "4294967296"}, "0 to 4294967295"}, BadCase{{"--bogus"}, "unknown option --bogus"},
        BadCase{{"-windowed"}, "unknown option -windowed"}, BadCase{{"-d3dx"}, "unknown option -d3dx"},
        BadCase{{"-x"}, "unknown option -x"}, BadCase{{"--host", "65536"}, "port from 0 to 65535"},
        BadCase{{"--host", "arena"}, "port from 0 to 65535"}, BadCase{{"--connect"}, "needs a value"},
        BadCase{{"--connect", "127.0.0.1:0"}, "ADDRESS:PORT"}, BadCase{{"--connect", "a b"}, "ADDRESS:PORT"},
        BadCase{{"--name", ""}, "1 to 14 printable"},
        BadCase{{"--name", "ABCDEFGHIJKLMNO"}, "1 to 14 printable"},
        BadCase{{"--name", "Tab\there"}, "1 to 14 printable"}, BadCase{{"--net-loss", "101"}, "0 to 100"},
        BadCase{{"--net-loss", "-1"}, "0 to 100"}));

TEST(CommandLine, TheFixedStepRangeIncludesItsEnds) {
    for (const char* step : {"0.001", "1000", "3.7"})
        EXPECT_TRUE(CommandLine::parse({"--fixed-step", step}).errors.empty()) << step;
    // A value after an option is no option of its own.
    EXPECT_TRUE(CommandLine::parse({"--map", "-odd", "-ogl", "-d3d", "-32", "-h"}).errors.empty());
}

}  // namespace
