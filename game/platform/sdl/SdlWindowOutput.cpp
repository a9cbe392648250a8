#include "game/platform/sdl/SdlWindowOutput.h"

#include <SDL.h>

SdlWindowOutput::~SdlWindowOutput() {
    if (opened_) window_.leaveDisplayMode();
}

bool SdlWindowOutput::displayMode(SoftDisplayMode& mode) {
    int index = SDL_GetWindowDisplayIndex(window_.sdlWindow());
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &desktop) != 0) return false;
    mode.width = desktop.w;
    mode.height = desktop.h;
    mode.bitsPerPixel = int(SDL_BITSPERPIXEL(desktop.format));
    return true;
}

bool SdlWindowOutput::open(int width, int height) {
    if (width <= 0 || height <= 0 || !window_.enterDisplayMode()) return false;
    opened_ = true;
    // The window's surface goes straight to the desktop (on X through shared memory), not
    // through a GL texture: this output is for machines where GL is software anyway.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_.show();
    return SDL_GetWindowSurface(window_.sdlWindow()) != nullptr;
}

void SdlWindowOutput::present(const std::uint32_t* pixels, int width, int height) {
    if (!opened_ || pixels == nullptr || width <= 0 || height <= 0) return;
    SDL_Window* window = window_.sdlWindow();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    // Asking the server for the window's size is a round trip; the surface follows the size
    // SDL knows, so the window's own record is read again only when that changes.
    if (surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
        window_.updateDrawableSize();
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
    }
    Viewport v = Window::fitViewport(surface->w, surface->h, width, height);
    if (v.width <= 0 || v.height <= 0) return;
    v.y = surface->h - v.y - v.height;
    SDL_Rect target{v.x, v.y, v.width, v.height};
    if (v.width != surface->w || v.height != surface->h) {
        // Bars: the four strips around the picture.
        Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        SDL_Rect strips[4] = {{0, 0, surface->w, v.y},
                              {0, v.y + v.height, surface->w, surface->h - v.y - v.height},
                              {0, v.y, v.x, v.height},
                              {v.x + v.width, v.y, surface->w - v.x - v.width, v.height}};
        for (const SDL_Rect& strip : strips)
            if (strip.w > 0 && strip.h > 0) SDL_FillRect(surface, &strip, black);
    }
    // SDL only reads from the source surface. A window of 32-bit words with the colour in
    // the low three bytes takes the frame as it is (alpha is left out), so the blit is a copy
    // or a plain stretch rather than a conversion of every pixel.
    Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888)
        format = SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width,
                                                             height, 32, width * 4, format);
    if (source == nullptr) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (v.width == width && v.height == height)
        SDL_BlitSurface(source, nullptr, surface, &target);
    else
        SDL_BlitScaled(source, nullptr, surface, &target);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window);
    last_ = v;
}
