/*
 * Plugs a virtual controller into SDL on construction and passes it button and axis values,
 * translated from the game's numbering by two lookup tables. If SDL can't start, attach or open
 * the device, stick_ stays null and the setters do nothing. SDL applies new values at its next
 * joystick update, not at once.
 */
#include "tests/game/platform/VirtualPad.h"

#include <SDL.h>

namespace {

// Indexed by PadButton value, so the order must match that numbering; an entry left out at the end
// would become zero, which is SDL's A button.
constexpr SDL_GameControllerButton kButtons[PadButton::Count] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
constexpr SDL_GameControllerAxis kAxes[PadAxis::Count] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

}  // namespace

VirtualPad::VirtualPad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ >= 0) stick_ = SDL_JoystickOpen(index_);
}

VirtualPad::~VirtualPad() {
    // The stick is closed before its device is detached, the reverse of the constructor.
    if (stick_ != nullptr) SDL_JoystickClose(static_cast<SDL_Joystick*>(stick_));
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualPad::setButton(int button, bool down) {
    if (stick_ != nullptr && button >= 0 && button < PadButton::Count)
        SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(stick_), kButtons[button], down ? 1 : 0);
}

void VirtualPad::setAxis(int axis, int value) {
    // Numbers outside the table are ignored.
    if (stick_ != nullptr && axis >= 0 && axis < PadAxis::Count)
        SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(stick_), kAxes[axis], Sint16(value));
}
