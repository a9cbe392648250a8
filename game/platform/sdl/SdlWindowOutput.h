#pragma once

#include <cstdint>

#include "game/platform/Window.h"
#include "game/platform/soft/SoftOutput.h"

struct SDL_Surface;

// Shows a software device's frames in the game's window through the window's own surface (no
// GL on the way): each frame is scaled to the largest rectangle of its aspect that fits the
// window's area, with black bars around it, as the OpenGL back-end letterboxes.
class SdlWindowOutput final : public SoftOutput {
public:
    explicit SdlWindowOutput(Window& window) : window_(window) {}
    ~SdlWindowOutput() override;
    SdlWindowOutput(const SdlWindowOutput&) = delete;
    SdlWindowOutput& operator=(const SdlWindowOutput&) = delete;

    // The desktop's mode on the window's display.
    bool displayMode(SoftDisplayMode& mode) override;
    // Enters the display mode (full screen at the desktop's size, or the window as it is) and
    // shows the window; false when either fails or the window has no surface.
    bool open(int width, int height) override;
    void present(const std::uint32_t* pixels, int width, int height) override;

    // Where the last frame went in the window's surface, y counted from the top.
    const Viewport& lastViewport() const { return last_; }

private:
    Window& window_;
    bool opened_ = false;
    Viewport last_;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
};
