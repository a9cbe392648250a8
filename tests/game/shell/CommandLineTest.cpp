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

INSTANTIATE_TEST_SUITE_P(Cases, BackEndChoice,
                         testing::Values(BackEndCase{{}, false, 16}, BackEndCase{{"-d3d"}, true, 16},
                                         BackEndCase{{"-d3d", "-ogl"}, false, 16},
                                         BackEndCase{{"-ogl", "-d3d"}, false, 16},
                                         BackEndCase{{"-32"}, false, 32},
                                         BackEndCase{{"-d3d", "--windowed", "-32"}, true, 32},
                                         BackEndCase{{"x-32y"}, false, 32}));

TEST(CommandLine, ReadsTheTestingOptions) {
    CommandLine line = CommandLine::parse(
        {"--windowed", "--headless", "--frames", "120", "--fixed-step", "1.25", "--seed", "7", "--input-script", "k.txt"});
    EXPECT_TRUE(line.errors.empty());
    EXPECT_TRUE(line.windowed);
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 120);
    EXPECT_FLOAT_EQ(line.fixedStep.value(), 1.25f);
    EXPECT_EQ(line.seed.value(), 7u);
    EXPECT_EQ(line.inputScript, "k.txt");
}

TEST(CommandLine, ReportsBadValues) {
    for (auto words : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "x"}, {"--fixed-step", "0"}, {"--fixed-step", "nan"}, {"--seed", "-1"}, {"--bogus"}})
        EXPECT_FALSE(CommandLine::parse(words).errors.empty()) << words[0];
}

}  // namespace
