#pragma once

#include <memory>
#include <string>

class Log;
struct SDL_Window;

// One event of the desktop window, already in the game's terms.
struct WindowEvent {
    enum Type { None, Quit, KeyDown, KeyUp, MouseButtonDown, MouseButtonUp, MouseMotion, MouseWheel };
    Type type = None;
    int sdlScancode = 0;  // KeyDown, KeyUp: the desktop's scan code (SDL numbering)
    bool repeat = false;  // KeyDown: an auto-repeat of a held key
    int button = 0;       // MouseButton*: 1 left, 2 middle, 3 right
    float x = 0, y = 0;   // MouseButton*, MouseMotion: position in logical screen units
    int wheel = 0;        // MouseWheel: notches, positive away from the player

    // A press of the Escape key.
    bool isEscapePress() const;
};

// The part of the window's drawable area that shows the logical screen, in pixels, with the
// aspect kept (bars on the sides or above and below). y counts from the bottom, as GL does.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

// The game's desktop window with an OpenGL context attached later by the renderer.
class Window final {
public:
    struct Options {
        std::string title = "VT2";
        bool windowed = false;
        int logicalWidth = 800;
        int logicalHeight = 600;
        // 32 asks for a visual of 8 bits a channel; anything else takes the 16-bit minimums
        // (5, 6 and 5 bits), and so does 32 when the desktop has no such visual.
        int colourDepth = 16;
    };

    // The colour bits a window asks the desktop for at a colour depth.
    struct ColourRequest {
        int red, green, blue;
    };
    static ColourRequest colourRequest(int colourDepth);

    // Creates the window (hidden until the renderer shows it); null when the desktop's video
    // service cannot start or the window cannot be made.
    static std::unique_ptr<Window> create(const Options& options, Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Switches to full screen at the desktop's resolution; false when that fails. Where no
    // window manager would do it (an X server without one), the window covers the display
    // itself, without a border. A windowed window stays a resizable window and this returns true.
    bool enterDisplayMode();
    void show();
    void hideCursor();
    // Keeps the pointer inside the window (or lets it go again); a windowed window never keeps
    // it, so the player can always leave it.
    void confinePointer(bool confined);
    // Takes the next waiting event; false when none waits.
    bool pollEvent(WindowEvent& event);
    // Where the logical screen lies in the drawable area now.
    Viewport viewport() const;
    // Converts a window position in pixels to logical screen units.
    void toLogical(int px, int py, float& x, float& y) const;
    // Leaves full screen again (the renderer calls it when it shuts down).
    void leaveDisplayMode();
    // Sets the size of a windowed window in window pixels.
    void resize(int width, int height);
    // The drawable area in pixels (larger than the window's size on high-density screens), as
    // last read by updateDrawableSize.
    void drawableSize(int& width, int& height) const;
    // Reads the drawable's size again. On X this is the size the server gives the window,
    // which is not always the size SDL asked for (full screen without a window manager, or one
    // that refuses it); the OpenGL renderer calls this at the start of every frame, the
    // software back-end's window output whenever its surface changes size.
    void updateDrawableSize();
    // The largest rectangle of the logical aspect centred in a drawable area.
    static Viewport fitViewport(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight);

    SDL_Window* sdlWindow() const { return window_; }
    bool windowed() const { return options_.windowed; }
    const Options& options() const { return options_; }

private:
    Window(SDL_Window* window, const Options& options);
    SDL_Window* window_;
    Options options_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool pointerConfined_ = false;
};
