#include "game/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "game/platform/Log.h"
#include "game/platform/sdl/X11Window.h"

std::unique_ptr<Window> Window::create(const Options& options, Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.printf("Unable to start the video service: %s", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.windowed) flags |= SDL_WINDOW_RESIZABLE;
    int w = std::max(800, options.logicalWidth);
    int h = std::max(600, options.logicalHeight);
    SDL_Window* window = nullptr;
    // The visual is chosen when the window is made: first the depth asked for, then the
    // 16-bit minimums, which any desktop meets.
    for (int depth : {options.colourDepth, 16}) {
        // A compatibility context: the renderer draws in immediate mode. The colour sizes are
        // minimums.
        ColourRequest bits = colourRequest(depth);
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  flags);
        if (window != nullptr || depth == 16) break;
        log.printf("No %d-bit colour visual (%s); asking for 16-bit colour.", depth, SDL_GetError());
    }
    if (window == nullptr) {
        log.printf("Unable to create the window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (options.windowed) SDL_SetWindowMinimumSize(window, 200, 150);
    return std::unique_ptr<Window>(new Window(window, options));
}

bool WindowEvent::isEscapePress() const {
    return type == KeyDown && sdlScancode == SDL_SCANCODE_ESCAPE;
}

Window::ColourRequest Window::colourRequest(int colourDepth) {
    if (colourDepth == 32) return {8, 8, 8};
    return {5, 6, 5};
}

Window::Window(SDL_Window* window, const Options& options) : window_(window), options_(options) {
    updateDrawableSize();
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::enterDisplayMode() {
    if (options_.windowed) return true;
    // The desktop's own resolution: the renderer letterboxes the logical screen into it, so
    // the monitor never has to switch modes.
    if (x11WithoutWindowManager(window_)) {
        // SDL would only ask a window manager that is not there and then report the desktop's
        // size while the window stays as it was: cover the display with the window instead.
        int index = SDL_GetWindowDisplayIndex(window_);
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds) != 0) return false;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        updateDrawableSize();
        return true;
    }
    bool ok = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    updateDrawableSize();
    return ok;
}

void Window::leaveDisplayMode() {
    if (!options_.windowed) SDL_SetWindowFullscreen(window_, 0);
}

void Window::show() {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    updateDrawableSize();
}

void Window::hideCursor() {
    SDL_ShowCursor(SDL_DISABLE);
}

void Window::confinePointer(bool confined) {
    confined = confined && !options_.windowed;
    if (confined == pointerConfined_) return;
    pointerConfined_ = confined;
    SDL_SetWindowGrab(window_, confined ? SDL_TRUE : SDL_FALSE);
}

void Window::resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    updateDrawableSize();
}

void Window::drawableSize(int& width, int& height) const {
    width = drawableWidth_;
    height = drawableHeight_;
}

void Window::updateDrawableSize() {
    if (x11WindowSize(window_, drawableWidth_, drawableHeight_)) return;
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

bool Window::pollEvent(WindowEvent& event) {
    SDL_Event e;
    if (SDL_PollEvent(&e) == 0) return false;
    event = WindowEvent{};
    switch (e.type) {
        case SDL_QUIT:
            event.type = WindowEvent::Quit;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) event.type = WindowEvent::Quit;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                updateDrawableSize();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.type = e.type == SDL_KEYDOWN ? WindowEvent::KeyDown : WindowEvent::KeyUp;
            event.sdlScancode = int(e.key.keysym.scancode);
            event.repeat = e.key.repeat != 0;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.type =
                e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::MouseButtonDown : WindowEvent::MouseButtonUp;
            event.button = int(e.button.button);
            toLogical(e.button.x, e.button.y, event.x, event.y);
            break;
        case SDL_MOUSEWHEEL:
            event.type = WindowEvent::MouseWheel;
            event.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            break;
        case SDL_MOUSEMOTION:
            event.type = WindowEvent::MouseMotion;
            toLogical(e.motion.x, e.motion.y, event.x, event.y);
            break;
        default:
            break;
    }
    return true;
}

Viewport Window::fitViewport(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight) {
    Viewport v;
    if (drawableWidth <= 0 || drawableHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return v;
    // Compare in 64 bits: the products of two sizes may pass the 32-bit range on huge screens.
    long long wide = (long long)drawableWidth * logicalHeight;
    long long tall = (long long)drawableHeight * logicalWidth;
    if (wide > tall) {
        v.height = drawableHeight;
        v.width = int(tall / logicalHeight);
    } else {
        v.width = drawableWidth;
        v.height = int(wide / logicalWidth);
    }
    v.x = (drawableWidth - v.width) / 2;
    v.y = (drawableHeight - v.height) / 2;
    return v;
}

Viewport Window::viewport() const {
    int w = 0, h = 0;
    drawableSize(w, h);
    return fitViewport(w, h, options_.logicalWidth, options_.logicalHeight);
}

void Window::toLogical(int px, int py, float& x, float& y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    drawableSize(dw, dh);
    // On X window positions are drawable pixels, and SDL's idea of the window's size may not
    // be the real one.
    if (isX11Window(window_)) {
        ww = dw;
        wh = dh;
    } else {
        SDL_GetWindowSize(window_, &ww, &wh);
    }
    Viewport v = fitViewport(dw, dh, options_.logicalWidth, options_.logicalHeight);
    if (ww <= 0 || wh <= 0 || v.width <= 0 || v.height <= 0) {
        x = float(px);
        y = float(py);
        return;
    }
    // Window positions count in window units from the top; the viewport counts in drawable
    // pixels from the bottom.
    float dx = float(px) * float(dw) / float(ww);
    float dy = float(py) * float(dh) / float(wh);
    float top = float(dh - v.y - v.height);
    x = (dx - float(v.x)) * float(options_.logicalWidth) / float(v.width);
    y = (dy - top) * float(options_.logicalHeight) / float(v.height);
}
