/*
 * Copies the root window into a byte vector over a connection opened and closed within the call,
 * so nothing is shared between reads.
 */
#include "tests/game/platform/d3d/XScreenReader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<std::uint8_t> readXScreen(int width, int height) {
    std::vector<std::uint8_t> rgb;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return rgb;
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    if (image != nullptr) {
        rgb.reserve(std::size_t(width) * std::size_t(height) * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned long p = XGetPixel(image, x, y);
                // The shifts take red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7:
                // 0x0000ff gives 0, 0, 255.
                rgb.push_back(std::uint8_t(p >> 16));
                rgb.push_back(std::uint8_t(p >> 8));
                rgb.push_back(std::uint8_t(p));
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return rgb;
}
