// The desktop's pad layer over SDL's virtual joystick: no controller needs to be plugged in.
#include "game/platform/sdl/SdlGamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(SdlGamepadTest, AControllerPluggedInWhileRunningIsReadAtOnceAndGivesBackItsState) {
    SdlGamepad pad;
    ASSERT_TRUE(pad.ready()) << SDL_GetError();
    EXPECT_EQ(pad.read(), PadState{});
    EXPECT_FALSE(pad.connected());

    // Attaching gives a device index, not a handle; the test opens the stick itself below so that
    // it can set buttons and axes on it.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(pad.read().buttons, 0);
    EXPECT_TRUE(pad.connected()) << "taken at the first read after it came";
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, 12345);
    // A virtual trigger's axis counts from -32768 at rest.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    PadState state = pad.read();
    EXPECT_TRUE(pad.connected());
    // The whole mask is compared, so a button set by mistake fails as well as one that is missing.
    EXPECT_EQ(state.buttons, (1u << PadButton::X) | (1u << PadButton::DpadLeft));
    EXPECT_EQ(state.axes[PadAxis::LeftX], -20000);
    EXPECT_EQ(state.axes[PadAxis::RightY], 12345);
    // SDL's controller layer turns the trigger's -32768..32767 into 0..32767, so rest reads as 0
    // and a full pull as 32767.
    EXPECT_EQ(state.axes[PadAxis::LeftTrigger], 0);
    EXPECT_EQ(state.axes[PadAxis::RightTrigger], 32767);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    // X and the left stick were still held when the device went; the reading must drop back to the
    // released state rather than keep them.
    EXPECT_EQ(pad.read(), PadState{}) << "pulled out";
    EXPECT_FALSE(pad.connected());
}

}  // namespace
