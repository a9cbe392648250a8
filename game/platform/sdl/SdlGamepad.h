#pragma once

#include "game/platform/PadState.h"

struct _SDL_GameController;

// The desktop's game controllers through SDL's game controller interface: the first one
// plugged in is the pad. A controller plugged in while the game runs is taken at the next read;
// one pulled out gives the pad back to the next one there is.
class SdlGamepad final : public PadSource {
public:
    SdlGamepad();
    ~SdlGamepad() override;
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // Whether SDL's controller service started.
    bool ready() const { return ready_; }
    bool connected() const { return controller_ != nullptr; }
    PadState read() override;

private:
    bool ready_ = false;
    _SDL_GameController* controller_ = nullptr;
};
