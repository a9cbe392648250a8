/*
 * Polls one controller through SDL and copies its buttons and axes into a PadState. The opened
 * controller is kept from one read to the next until it is found unplugged.
 */
#include "game/platform/sdl/SdlGamepad.h"

#include <SDL.h>

namespace {

// Our buttons and axes in SDL's numbering.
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
// In PadAxis order, since read() uses one index for both sides.
constexpr SDL_GameControllerAxis kAxes[PadAxis::Count] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

}  // namespace

SdlGamepad::SdlGamepad() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlGamepad::~SdlGamepad() {
    // Closed before the subsystem it belongs to is shut down.
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

PadState SdlGamepad::read() {
    PadState state;
    if (!ready_) return state;
    // The window's event loop updates the controllers too; a read without one (a test) must not
    // see the state of an earlier read.
    SDL_GameControllerUpdate();
    // The search below runs only without a controller, so an unplugged one is let go first and
    // another can replace it within the same read.
    if (controller_ != nullptr && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    if (controller_ == nullptr) {
        // A device that is no game controller, or fails to open, leaves controller_ null and the
        // next one is tried.
        for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i)
            if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
        if (controller_ == nullptr) return state;
    }
    for (int b = 0; b < PadButton::Count; ++b)
        state.set(b, SDL_GameControllerGetButton(controller_, kButtons[b]) != 0);
    for (int a = 0; a < PadAxis::Count; ++a)
        state.axes[std::size_t(a)] = std::int16_t(SDL_GameControllerGetAxis(controller_, kAxes[a]));
    return state;
}
