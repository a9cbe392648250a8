/*
 * Turns a program name into PNG bytes in three steps, each working only on what the one before
 * returns. iconShapes lists shapes on a 64-unit square from back to front, paintIcon samples that
 * list into RGBA rows, and encodePng wraps the rows in checksummed chunks. During sampling, covers
 * decides what a shape's numbers mean for its kind. The encoder builds its output purely by
 * appending, so the order of those calls is the file layout.
 */
#include "content/icons/IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr IconColour kPaper{250, 250, 246, 255};
constexpr IconColour kFrame{90, 96, 104, 255};
constexpr IconColour kInk{20, 20, 24, 255};
constexpr IconColour kGrey{150, 150, 150, 255};
constexpr IconColour kRed{200, 40, 36, 255};
constexpr IconColour kBlue{40, 90, 210, 255};
constexpr IconColour kGrid{170, 190, 230, 255};
constexpr IconColour kFlash{250, 170, 30, 255};

// Projects the point onto the line and clamps the fraction t to the ends, which gives strokes
// round caps. For a line from (20,24) to (30,24), the point (33,28) has t = 1.3, clamped to 1, so
// the distance is 5. A line of no length keeps t at 0 and acts as a dot.
float segmentDistance(float px, float py, const IconShape& s) {
    const float dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / length2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

bool covers(const IconShape& s, float x, float y) {
    switch (s.kind) {
        case IconShape::Box:
            return x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2;
        case IconShape::RoundedBox: {
            if (x < s.x1 || x > s.x2 || y < s.y1 || y > s.y2) return false;
            // Moves the point to the nearest spot of a box inset by the corner radius, so only
            // corners are rounded. With box 2 to 62 and radius 10, (3,3) lies 12.7 from (12,12)
            // and is outside, while (3,30) lies 9 away and is inside. Both sides must be at least
            // twice the radius, as std::clamp needs ordered limits.
            const float cx = std::clamp(x, s.x1 + s.width, s.x2 - s.width);
            const float cy = std::clamp(y, s.y1 + s.width, s.y2 - s.width);
            return std::hypot(x - cx, y - cy) <= s.width;
        }
        case IconShape::Line:
            return segmentDistance(x, y, s) <= s.width / 2;
        case IconShape::Ring:
            // The stroke straddles the radius: radius 4.5 with width 3 covers distances 3 to 6.
            return std::abs(std::hypot(x - s.x1, y - s.y1) - s.x2) <= s.width / 2;
        case IconShape::Disc:
            return std::hypot(x - s.x1, y - s.y1) <= s.x2;
    }
    return false;
}

std::uint32_t crc32(const std::string& bytes, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ std::uint8_t(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

// The length counts the data alone, but the checksum covers type and data, so start is taken after
// the length is written.
void chunk(std::string& png, const char* type, const std::string& data) {
    putBigEndian(png, std::uint32_t(data.size()));
    const std::size_t start = png.size();
    png += type;
    png += data;
    putBigEndian(png, crc32(png, start));
}

}  // namespace

std::vector<IconShape> iconShapes(const std::string& program) {
    using S = IconShape;
    // Later entries hide earlier ones: the paper box, inset 3 units, leaves the frame box showing
    // as a border.
    if (program == "vantors2") {
        // A line-figure soldier on a platform, aiming his rifle at a red soldier across the gap.
        return {
            {S::RoundedBox, 2, 2, 62, 62, 10, kFrame}, {S::RoundedBox, 5, 5, 59, 59, 8, kPaper},
            {S::Box, 6, 48, 34, 53, 0, kGrey},         {S::Box, 44, 40, 58, 44, 0, kGrey},
            {S::Ring, 20, 15, 4.5f, 0, 3, kInk},       {S::Line, 20, 20, 19, 34, 3, kInk},
            {S::Line, 19, 34, 13, 47, 3, kInk},        {S::Line, 19, 34, 25, 47, 3, kInk},
            {S::Line, 20, 24, 30, 24, 3, kInk},        {S::Line, 20, 24, 27, 29, 3, kInk},
            {S::Line, 25, 23, 40, 23, 3.5f, kInk},     {S::Disc, 43, 23, 2.5f, 0, 0, kFlash},
            {S::Ring, 51, 27, 3, 0, 2.5f, kRed},       {S::Line, 51, 30, 51, 36, 2.5f, kRed},
            {S::Line, 51, 36, 48, 40, 2.5f, kRed},     {S::Line, 51, 36, 54, 40, 2.5f, kRed},
        };
    }
    if (program == "VTMapEditor") {
        // A map on its grid: platforms, a spawn point of each team and a pickup.
        std::vector<S> shapes = {
            {S::RoundedBox, 2, 2, 62, 62, 10, kFrame},
            {S::RoundedBox, 5, 5, 59, 59, 8, kPaper},
        };
        // Grid lines fall at 12, 20, 28, 36, 44 and 52, added before the map so that platforms
        // cover them.
        for (float at = 12; at < 56; at += 8) {
            shapes.push_back({S::Line, at, 9, at, 55, 1, kGrid});
            shapes.push_back({S::Line, 9, at, 55, at, 1, kGrid});
        }
        const std::vector<S> map = {
            {S::Box, 8, 46, 56, 52, 0, kGrey},    {S::Line, 8, 46, 56, 46, 1.5f, kInk},
            {S::Box, 12, 30, 28, 34, 0, kGrey},   {S::Line, 12, 30, 28, 30, 1.5f, kInk},
            {S::Box, 36, 22, 52, 26, 0, kGrey},   {S::Line, 36, 22, 52, 22, 1.5f, kInk},
            {S::Disc, 18, 24, 3.5f, 0, 0, kRed},  {S::Disc, 46, 16, 3.5f, 0, 0, kBlue},
            {S::Box, 29, 38, 35, 44, 0, kFlash},  {S::Line, 40, 40, 54, 12, 2.5f, kInk},
            {S::Line, 54, 12, 57, 7, 1.5f, kRed},
        };
        shapes.insert(shapes.end(), map.begin(), map.end());
        return shapes;
    }
    // paintIcon turns an empty list into a fully transparent picture.
    return {};
}

std::vector<std::uint8_t> paintIcon(const std::vector<IconShape>& shapes, int size) {
    constexpr int kSamples = 4;
    // Zero filling matters: a pixel that no shape touches is never written and stays transparent.
    std::vector<std::uint8_t> rgba(std::size_t(size) * std::size_t(size) * 4, 0);
    const float unit = 64.0f / float(size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Each sample takes the colour of the last shape over it; the pixel is their mean,
            // with colours weighted by their alpha.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 × 4 grid within the pixel. At size 16 a
                    // pixel spans 4 units, so the first one samples at 0.5, 1.5, 2.5 and 3.5.
                    const float x = (float(px) + (float(sx) + 0.5f) / kSamples) * unit;
                    const float y = (float(py) + (float(sy) + 0.5f) / kSamples) * unit;
                    const IconColour* top = nullptr;
                    // The scan runs to the end because the last match wins; it replaces the colour
                    // below without blending.
                    for (const IconShape& s : shapes)
                        if (covers(s, x, y)) top = &s.colour;
                    if (top == nullptr) continue;
                    const float alpha = top->a / 255.0f;
                    r += top->r * alpha;
                    g += top->g * alpha;
                    b += top->b * alpha;
                    a += alpha;
                }
            std::uint8_t* out = &rgba[(std::size_t(py) * std::size_t(size) + std::size_t(px)) * 4];
            // Dividing by the summed alpha keeps edge colours from darkening. If 4 of 16 samples
            // hit opaque kRed, r is 800 and a is 4, giving red 200 with alpha 64.
            if (a > 0) {
                out[0] = std::uint8_t(std::lround(r / a));
                out[1] = std::uint8_t(std::lround(g / a));
                out[2] = std::uint8_t(std::lround(b / a));
                out[3] = std::uint8_t(std::lround(a * 255.0f / (kSamples * kSamples)));
            }
        }
    return rgba;
}

// The buffer must hold width × height × 4 bytes, since rows are copied straight from its data
// pointer.
std::string encodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, std::uint32_t(width));
    putBigEndian(header, std::uint32_t(height));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", header);

    // Each row: filter type 0, then its pixels.
    std::string raw;
    const std::size_t rowBytes = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgba.data()) + std::size_t(y) * rowBytes, rowBytes);
    }
    std::string z = "\x78\x01";
    // Adler-32 sums over the uncompressed rows, filter bytes included, as the zlib format
    // requires.
    std::uint32_t s1 = 1, s2 = 0;
    for (unsigned char c : raw) {
        s1 = (s1 + c) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    // A stored block's length has 16 bits, hence the step of 65535. A 256-pixel icon has 262400
    // raw bytes: four full blocks and one of 260. Testing at == 0 still writes a final block when
    // there are no rows.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // Block header: 1 marks the last block, then the length and its complement follow, low
        // byte first, unlike the big-endian checksum after the blocks.
        z += char(at + n >= raw.size() ? 1 : 0);
        z += char(n & 0xFF);
        z += char(n >> 8);
        z += char(~n & 0xFF);
        z += char((~n >> 8) & 0xFF);
        z.append(raw, at, n);
    }
    putBigEndian(z, (s2 << 16) | s1);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", std::string());
    return png;
}
