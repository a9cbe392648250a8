#pragma once

struct SDL_Window;

// What the X server itself says about an SDL window. Each is false on other video drivers.

// True when the window is an X window.
bool isX11Window(SDL_Window* window);
// The size the server gives the window, which is not always the size SDL asked for.
bool x11WindowSize(SDL_Window* window, int& width, int& height);
// True on an X server without a window manager that follows the desktop conventions (one
// names itself on the root window); SDL's full screen is only a request to such a manager.
bool x11WithoutWindowManager(SDL_Window* window);
