#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A picture the device samples: ARGB words, rows top first, addressed with wrapping.
class SoftTexture final {
public:
    SoftTexture(int width, int height, std::vector<std::uint32_t> texels);

    // Reads a TGA file under the texture rules of the platform's TGA reader (rows stored bottom
    // first become top first here; 24-bit pictures are opaque). Null with result set to the
    // reader's failure code when it cannot be read.
    static std::unique_ptr<SoftTexture> loadTga(const std::string& path, int& result);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* texels() const { return texels_.data(); }
    // The texel at column x, row y, both wrapped into the picture.
    std::uint32_t at(int x, int y) const;

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> texels_;
};
