/*
 * Runs a small line-based drawing language that fills pictures with sprites, and saves a picture
 * as a TGA file. In paintPictures, image adds a picture, sprite reserves a rectangle on the newest
 * one and records its place in the table lines, and the drawing commands paint into that rectangle
 * through a Painter. The order matters: other commands need an image first, and pen and drawing
 * commands need a sprite too. Pen width, palette and current sprite carry over from line to line.
 * The first bad line ends the run with its number in the error.
 */
#include "content/gfx/GfxSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "game/platform/TgaImage.h"

namespace {

// The game loads a handful of pictures; a description asking for more is a mistake.
constexpr std::size_t kMaxPictures = 64;

// Where a sprite lies on its picture.
struct Sprite {
    int x = 0, y = 0, width = 0, height = 0;  // place on the picture
};

bool parseColour(const std::string& text, Rgba& c) {
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "ff8000" becomes 255, 128, 0, 255,
    // and "ff800080" lowers the alpha to 128.
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        char* end = nullptr;
        std::string part = text.substr(i * 2, 2);
        v[i] = unsigned(std::strtoul(part.c_str(), &end, 16));
        if (end != part.c_str() + 2) return false;
    }
    c = {std::uint8_t(v[0]), std::uint8_t(v[1]), std::uint8_t(v[2]), std::uint8_t(v[3])};
    return true;
}

class Painter {
public:
    Painter(Picture& picture, const Sprite& sprite) : p_(picture), s_(sprite) {}

    // Paints a pixel over what is there (source-over blending; opaque colours replace).
    void put(int x, int y, Rgba c) {
        // Coordinates count from the sprite's own corner. Clipping here lets the shapes run over
        // the edge without touching a neighbouring sprite.
        if (x < 0 || y < 0 || x >= s_.width || y >= s_.height) return;
        Rgba& d = p_.pixels[std::size_t((s_.y + y) * p_.width + s_.x + x)];
        float sa = float(c.a) / 255.0f, da = float(d.a) / 255.0f;
        // The result's alpha, by which mix divides to get back a plain colour; two fully
        // transparent pixels give 0 and must leave before that division. For example, red 200 at
        // alpha 128 over an opaque 100 gives about 150, and the pixel stays opaque.
        float oa = sa + da * (1 - sa);
        if (oa <= 0) {
            d = Rgba{};
            return;
        }
        auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
            return std::uint8_t((float(sc) * sa + float(dc) * da * (1 - sa)) / oa + 0.5f);
        };
        d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), std::uint8_t(oa * 255.0f + 0.5f)};
    }
    void rect(int x, int y, int w, int h, Rgba c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) put(i, j, c);
    }
    void disc(float cx, float cy, float r, Rgba c, bool soft) {
        // A zero radius would otherwise reach the division by r below. The loops cover the sprite,
        // not the radius, so a huge disc costs no more than a small one.
        if (!(r > 0)) return;
        for (int j = 0; j < s_.height; ++j)
            for (int i = 0; i < s_.width; ++i) {
                // Distances are taken from the pixel's centre, hence the half; a disc centred on a
                // whole number therefore lies evenly around a pixel corner.
                float d = std::hypot(float(i) + 0.5f - cx, float(j) + 0.5f - cy);
                if (d > r) continue;
                Rgba out = c;
                // Alpha falls evenly from the centre to nothing at the rim: with alpha 255 and
                // radius 4, a pixel at distance 2 gets 128.
                if (soft) out.a = std::uint8_t(float(c.a) * (1.0f - d / r) + 0.5f);
                put(i, j, out);
            }
    }
    void ring(float cx, float cy, float r, Rgba c, int pen) {
        for (int j = 0; j < s_.height; ++j)
            for (int i = 0; i < s_.width; ++i) {
                float d = std::hypot(float(i) + 0.5f - cx, float(j) + 0.5f - cy);
                // The pen's width grows inwards from r: radius 5 with pen 2 paints distances above
                // 3 and up to 5. A pen wider than the radius fills the whole disc.
                if (d <= r && d > r - float(pen)) put(i, j, c);
            }
    }
    // A line `pen` pixels wide: a square of that size at every step, so joins stay closed and
    // every pixel is painted once per line.
    void line(int x1, int y1, int x2, int y2, Rgba c, int pen) {
        // Squares of neighbouring steps overlap when the pen is wider than 1; without this mask a
        // translucent colour would be blended several times there and come out too strong.
        std::vector<bool> done(std::size_t(s_.width * s_.height), false);
        auto stamp = [&](int x, int y) {
            // The two halves add up to pen pixels: a pen of 3 reaches one pixel to each side,
            // while a pen of 2 reaches one pixel right and down only.
            for (int j = y - (pen - 1) / 2; j <= y + pen / 2; ++j)
                for (int i = x - (pen - 1) / 2; i <= x + pen / 2; ++i) {
                    if (i < 0 || j < 0 || i >= s_.width || j >= s_.height) continue;
                    auto at = std::size_t(j * s_.width + i);
                    if (!done[at]) put(i, j, c);
                    done[at] = true;
                }
        };
        // Bresenham's line with a signed error, working for every direction. From 0,0 to 3,1 it
        // starts with dx 3, dy -1 and err 2, and visits 0,0, then 1,0, then 2,1, then 3,1.
        int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
        for (;;) {
            stamp(x1, y1);
            if (x1 == x2 && y1 == y2) break;
            // Both tests must use the error from before this step, so it is kept apart from err,
            // which the first test may change.
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x1 += sx;
            if (e2 <= dx) err += dx, y1 += sy;
        }
    }

    // A filled polygon: every pixel whose centre lies inside by the even-odd rule.
    void polygon(const std::vector<float>& xy, Rgba c) {
        const std::size_t n = xy.size() / 2;
        for (int j = 0; j < s_.height; ++j) {
            float py = float(j) + 0.5f;
            for (int i = 0; i < s_.width; ++i) {
                float px = float(i) + 0.5f;
                bool inside = false;
                // b trails a by one point and starts at the last, so the closing edge is included
                // without repeating the first point.
                for (std::size_t a = 0, b = n - 1; a < n; b = a++) {
                    float ax = xy[2 * a], ay = xy[2 * a + 1], bx = xy[2 * b], by = xy[2 * b + 1];
                    // Counts the edges crossed to the right of the pixel's centre. Asking that
                    // exactly one end lies below py counts a shared corner once and skips level
                    // edges, so by - ay is never zero in the division.
                    if ((ay > py) != (by > py) && px < (bx - ax) * (py - ay) / (by - ay) + ax)
                        inside = !inside;
                }
                if (inside) put(i, j, c);
            }
        }
    }

private:
    Picture& p_;
    const Sprite& s_;
};

// Drawing coordinates and sizes beyond this lie off any picture; refusing them keeps every loop
// short and every sum far from overflowing.
constexpr double kFarOff = 1024;

bool near(double v) {
    return v >= -kFarOff && v <= kFarOff;
}

// A power of two has a single bit set, so clearing the lowest bit leaves 0: 64 & 63 is 0, while 96
// & 95 is 64. A size of 1 is refused.
bool isPowerOfTwo(int n) {
    return n >= 2 && n <= 512 && (n & (n - 1)) == 0;
}

bool fail(std::string& error, int line, const std::string& what) {
    error = std::to_string(line) + ": " + what;
    return false;
}

}  // namespace

// Pictures are added to those already in the vector, which also count towards the limit. On
// failure the ones painted so far stay in it, the last perhaps half done.
bool paintPictures(std::istream& in, std::vector<Picture>& pictures, std::string& error) {
    Sprite sprite;
    bool haveSprite = false;
    int pen = 1;
    std::map<char, Rgba> palette;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Comments are cut before the line is split, so colours are written without a leading "#"
        // and "#" cannot be a palette key.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) continue;
        if (command == "image") {
            if (pictures.size() >= kMaxPictures) return fail(error, number, "too many images");
            Picture p;
            if (!(words >> p.name >> p.width >> p.height) || !isPowerOfTwo(p.width) ||
                !isPowerOfTwo(p.height))
                return fail(error, number, "image needs a name and power-of-two sizes up to 512");
            p.pixels.assign(std::size_t(p.width * p.height), Rgba{});
            pictures.push_back(std::move(p));
            // The old sprite's place belongs to the previous picture, so drawing has to wait for a
            // new sprite line.
            haveSprite = false;
            continue;
        }
        if (pictures.empty()) return fail(error, number, "no image before " + command);
        // Taken afresh for each line, because adding a picture may move the vector's elements and
        // leave an older reference dangling.
        Picture& p = pictures.back();
        if (command == "sprite") {
            std::string name;
            if (!(words >> name >> sprite.width >> sprite.height) || sprite.width < 1 || sprite.height < 1 ||
                sprite.width > 512 || sprite.height > 512)
                return fail(error, number, "sprite needs a name and a size");
            // One free pixel between sprites, so filtering never reaches a neighbour's texels.
            if (p.cursorX + sprite.width > p.width) {
                // Sprites fill rows from left to right, and a new row starts below the tallest
                // sprite of the last. On a picture 32 wide, three sprites of 15 by 10 land at 0,0,
                // then 16,0, then 0,11.
                p.cursorX = 0;
                p.cursorY += p.rowHeight;
                p.rowHeight = 0;
            }
            if (sprite.width > p.width || p.cursorY + sprite.height > p.height)
                return fail(error, number, "the picture is full");
            sprite.x = p.cursorX;
            sprite.y = p.cursorY;
            p.cursorX += sprite.width + 1;
            p.rowHeight = std::max(p.rowHeight, sprite.height + 1);
            // The right and bottom edges are one past the last pixel: a 15 by 10 sprite at 16,0 is
            // listed as 16,0,31,10.
            p.tableLines.push_back(name + " " + std::to_string(sprite.x) + "," + std::to_string(sprite.y) +
                                   "," + std::to_string(sprite.x + sprite.width) + "," +
                                   std::to_string(sprite.y + sprite.height));
            haveSprite = true;
            pen = 1;
            continue;
        }
        if (command == "palette") {
            char key;
            std::string colour;
            Rgba c;
            if (!(words >> key >> colour) || !parseColour(colour, c))
                return fail(error, number, "bad palette line");
            // A later line for the same key replaces the colour. The palette is never emptied, so
            // it also serves the sprites and pictures that follow.
            palette[key] = c;
            continue;
        }
        if (!haveSprite) return fail(error, number, "no sprite before " + command);
        Painter paint(p, sprite);
        std::string colour;
        Rgba c;
        if (command == "pen") {
            if (!(words >> pen) || pen < 1 || pen > 16)
                return fail(error, number, "pen needs a width of 1 to 16");
        } else if (command == "box") {
            int x, y, w, h;
            if (!(words >> x >> y >> w >> h >> colour) || !parseColour(colour, c) || !near(x) || !near(y) ||
                !near(w) || !near(h))
                return fail(error, number, "bad box");
            // The far edges are at x + w - 1 and y + h - 1, so a pen of 1 stays within w by h
            // pixels; a wider pen is centred on the edges and reaches outside them.
            paint.line(x, y, x + w - 1, y, c, pen);
            paint.line(x + w - 1, y, x + w - 1, y + h - 1, c, pen);
            paint.line(x + w - 1, y + h - 1, x, y + h - 1, c, pen);
            paint.line(x, y + h - 1, x, y, c, pen);
        } else if (command == "path" || command == "poly") {
            std::vector<float> xy;
            float v;
            if (!(words >> colour) || !parseColour(colour, c)) return fail(error, number, "bad " + command);
            while (words >> v) {
                if (!near(v)) return fail(error, number, command + " point far off the picture");
                xy.push_back(v);
            }
            // The values are x and y pairs, so an odd count means half a point. The upper limit of
            // 512 values allows 256 points.
            if (xy.size() < 4 || xy.size() % 2 != 0 || xy.size() > 512)
                return fail(error, number, command + " needs two or more points");
            if (command == "poly") {
                paint.polygon(xy, c);
            } else {
                for (std::size_t i = 2; i + 1 < xy.size(); i += 2)
                    paint.line(int(std::lround(xy[i - 2])), int(std::lround(xy[i - 1])),
                               int(std::lround(xy[i])), int(std::lround(xy[i + 1])), c, pen);
            }
        } else if (command == "rect") {
            int x, y, w, h;
            if (!(words >> x >> y >> w >> h >> colour) || !parseColour(colour, c) || !near(x) || !near(y) ||
                !near(w) || !near(h))
                return fail(error, number, "bad rect");
            paint.rect(x, y, w, h, c);
        } else if (command == "disc" || command == "ring") {
            float cx, cy, r;
            std::string soft;
            if (!(words >> cx >> cy >> r >> colour) || !parseColour(colour, c))
                return fail(error, number, "bad disc");
            // The word after the colour is optional; without it soft stays empty and the disc is
            // painted evenly. A ring takes the pen's width instead.
            words >> soft;
            if (command == "disc")
                paint.disc(cx, cy, r, c, soft == "soft");
            else
                paint.ring(cx, cy, r, c, pen);
        } else if (command == "line") {
            int x1, y1, x2, y2;
            if (!(words >> x1 >> y1 >> x2 >> y2 >> colour) || !parseColour(colour, c) || !near(x1) ||
                !near(y1) || !near(x2) || !near(y2))
                return fail(error, number, "bad line");
            paint.line(x1, y1, x2, y2, c, pen);
        } else if (command == "pixels") {
            // The rows are read straight from the stream, past the comment and blank-line handling
            // above, and counted here so that later errors still name the right line.
            for (int row = 0; row < sprite.height; ++row) {
                if (!std::getline(in, line)) return fail(error, number, "pixel rows end early");
                ++number;
                // A short row leaves the rest of its pixels as they were, and characters beyond
                // the sprite's width are ignored without a palette lookup.
                for (int col = 0; col < sprite.width && col < int(line.size()); ++col) {
                    auto it = palette.find(line[std::size_t(col)]);
                    if (it == palette.end()) return fail(error, number, "colour not in the palette");
                    paint.put(col, row, it->second);
                }
            }
        } else {
            return fail(error, number, "unknown command " + command);
        }
    }
    return true;
}

bool writeTga(const std::string& path, const Picture& p) {
    TgaImage image;
    image.width = p.width;
    image.height = p.height;
    image.bitsPerPixel = 32;
    image.pixels.reserve(std::size_t(p.width) * std::size_t(p.height) * 4);
    // Pictures are kept with the top row first, while the rows are handed to the TGA writer from
    // the bottom up, four bytes to a pixel.
    for (int y = p.height - 1; y >= 0; --y)
        for (int x = 0; x < p.width; ++x) {
            const Rgba& c = p.pixels[std::size_t(y * p.width + x)];
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return writeTgaFile(path, image);
}
