/*
 * Asks Xlib directly about the window behind an SDL window. The three queries get the native
 * display and window through one helper, which fails for a null window or another video driver,
 * and that failure becomes their false result. Window here is Xlib's handle type, not the game's
 * class.
 */
#include "game/platform/sdl/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool handles(SDL_Window* window, Display*& display, Window& x11Window) {
    if (window == nullptr) return false;
    SDL_SysWMinfo info;
    // SDL reads this version to learn the structure's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    x11Window = info.info.x11.window;
    return display != nullptr;
}

}  // namespace

bool isX11Window(SDL_Window* window) {
    Display* display = nullptr;
    Window x11Window = 0;
    return handles(window, display, x11Window);
}

bool x11WindowSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    Window x11Window = 0;
    XWindowAttributes attributes{};
    if (!handles(window, display, x11Window) || XGetWindowAttributes(display, x11Window, &attributes) == 0)
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool x11WithoutWindowManager(SDL_Window* window) {
    Display* display = nullptr;
    Window x11Window = 0;
    if (!handles(window, display, x11Window)) return false;
    // True means look up only: None shows that no client has ever created the atom, so no manager
    // can have set the property.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data);
    // A missing property still returns Success, but with type None and count 0, so the status
    // alone proves nothing.
    bool managed = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    return !managed;
}
