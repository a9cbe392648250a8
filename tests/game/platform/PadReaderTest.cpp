/*
 * Feeds hand-built pad states to a PadReader and checks what comes back: the held actions as a bit
 * set, the presses as a list and the aim as two fractions. The held cases use a fresh reader
 * apiece because one state decides the result. The press checks send a series of states through
 * one reader, since what counts as a new press depends on the state read before.
 */
#include "game/platform/PadReader.h"

#include <gtest/gtest.h>

#include "game/platform/InputSystem.h"

namespace {

PadState pad(std::initializer_list<int> buttons, std::initializer_list<std::pair<int, int>> axes = {}) {
    PadState s;
    for (int b : buttons) s.set(b, true);
    for (auto [axis, value] : axes) s.axes[std::size_t(axis)] = std::int16_t(value);
    return s;
}

std::uint16_t actions(std::initializer_list<int> list) {
    std::uint16_t bits = 0;
    // Action a sets bit a. The shift binds tighter than the or, so the list {1, 3} gives 2 | 8,
    // which is 10.
    for (int a : list) bits = std::uint16_t(bits | 1u << a);
    return bits;
}

struct HeldCase {
    const char* what;
    PadState state;
    std::uint16_t held;
};

class PadHeldTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(PadHeldTest, HoldsTheActionsOfItsSticksButtonsAndTriggers) {
    PadReader reader;
    EXPECT_EQ(reader.read(GetParam().state).heldActions, GetParam().held) << GetParam().what;
}

// Half of the travel is where a direction starts to count: -16000 holds nothing, while -16384,
// exactly half of 32768, already does. The triggers are tried at 16000 and 20000, on either side
// of half.
INSTANTIATE_TEST_SUITE_P(
    States, PadHeldTest,
    ::testing::Values(
        HeldCase{"released", pad({}), 0},
        HeldCase{"stick a little left", pad({}, {{PadAxis::LeftX, -16000}}), 0},
        HeldCase{"stick half left", pad({}, {{PadAxis::LeftX, -16384}}), actions({Action::MoveLeft})},
        HeldCase{"stick right", pad({}, {{PadAxis::LeftX, 32767}}), actions({Action::MoveRight})},
        HeldCase{"cross left", pad({PadButton::DpadLeft}), actions({Action::MoveLeft})},
        HeldCase{"A jumps, X fires the second", pad({PadButton::A, PadButton::X}),
                 actions({Action::Jump, Action::FireSecondary})},
        HeldCase{"triggers past half",
                 pad({}, {{PadAxis::LeftTrigger, 20000}, {PadAxis::RightTrigger, 32767}}),
                 actions({Action::Jet, Action::FirePrimary})},
        HeldCase{"triggers under half",
                 pad({}, {{PadAxis::LeftTrigger, 16000}, {PadAxis::RightTrigger, 100}}), 0},
        HeldCase{"the right stick holds nothing", pad({}, {{PadAxis::RightX, 32767}}), 0}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return "case" + std::to_string(info.index); });

TEST(PadReaderTest, PressesCountOnceWhenTheyStart) {
    PadReader reader;
    EXPECT_EQ(reader.read(pad({}, {{PadAxis::LeftY, 20000}})).presses, std::vector<int>{PadPress::Down});
    // Held down, then further down, then the cross down too: still one push.
    EXPECT_TRUE(reader.read(pad({}, {{PadAxis::LeftY, 32767}})).presses.empty());
    EXPECT_TRUE(reader.read(pad({PadButton::DpadDown}, {{PadAxis::LeftY, 32767}})).presses.empty());
    EXPECT_TRUE(reader.read(pad({})).presses.empty());
    EXPECT_EQ(reader.read(pad({PadButton::DpadDown})).presses, std::vector<int>{PadPress::Down});
    // The presses come in the reader's own order, not in that of the list given here: Start is
    // listed before A but reported after it.
    EXPECT_EQ(
        reader
            .read(pad({PadButton::Start, PadButton::A, PadButton::RightShoulder},
                      {{PadAxis::RightTrigger, 32767}}))
            .presses,
        (std::vector<int>{PadPress::A, PadPress::Start, PadPress::RightShoulder, PadPress::RightTrigger}));
    reader.reset();
    EXPECT_EQ(reader.read(pad({PadButton::B})).presses, std::vector<int>{PadPress::B});
}

TEST(PadReaderTest, TheRightStickAimsPastAQuarterOfItsTravel) {
    PadReader reader;
    EXPECT_FALSE(reader.read(pad({}, {{PadAxis::RightX, 5000}, {PadAxis::RightY, -5000}})).aiming);
    // Half of the travel on both axes: -16384 / 32768 is exactly -0.5. The 5000 before it is about
    // 0.15, under the quarter.
    PadReading r = reader.read(pad({}, {{PadAxis::RightX, -16384}, {PadAxis::RightY, -16384}}));
    ASSERT_TRUE(r.aiming);
    EXPECT_FLOAT_EQ(r.aimX, -0.5f);
    EXPECT_FLOAT_EQ(r.aimY, -0.5f);
}

}  // namespace
