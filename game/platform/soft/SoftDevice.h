#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/soft/SoftMatrix.h"
#include "game/platform/soft/SoftRaster.h"

class SoftOutput;
class SoftTexture;
class SoftVertexBuffer;

enum class SoftPrimitive { TriangleFan, LineList };
enum class SoftTransform { World, View, Projection };

// What a device is made with.
struct SoftPresentParameters {
    int width = 0;
    int height = 0;
    // A 16-bit depth buffer beside the colour buffer.
    bool depthBuffer = true;
};

// A drawing device on the CPU: a back buffer of ARGB words and a depth buffer, transforms that
// take vertices to the back buffer's pixels, the render and texture states, and presentation to
// an output. Vertices go through world * view * projection to -1..1 (y up) and then to pixels,
// x from the left and y from the top; z stays 0..1. Drawing outside a scene is ignored.
class SoftDevice final {
public:
    // Null with error set when the parameters are unusable or the output cannot be opened.
    static std::unique_ptr<SoftDevice> create(const SoftPresentParameters& parameters, SoftOutput* output,
                                              std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }

    // Clears the colour buffer to an ARGB word and the depth buffer to z (0..1), each when asked.
    void clear(bool colour, bool depth, std::uint32_t argb, float z);
    // False when a scene is already begun (or not begun, for endScene).
    bool beginScene();
    bool endScene();
    bool inScene() const { return inScene_; }
    // Hands the whole back buffer to the output.
    void present();

    void setTransform(SoftTransform which, const SoftMatrix& matrix);
    const SoftMatrix& transform(SoftTransform which) const;
    void setBlending(bool on) { state_.blend = on; }
    void setCulling(SoftCull cull) { state_.cull = cull; }
    void setDepthTest(bool on) { state_.depthTest = on; }
    void setDepthCompare(SoftCompare compare) { state_.depthCompare = compare; }
    void setDepthWrite(bool on) { state_.depthWrite = on; }
    // Texture stage: the texture (null for none), modulation by the diffuse colour, and the
    // magnification filter.
    void setTexture(const SoftTexture* texture) { state_.texture = texture; }
    void setModulate(bool on) { state_.modulate = on; }
    void setMagFilter(SoftFilter filter) { state_.magFilter = filter; }
    const SoftPipelineState& state() const { return state_; }

    // Draws count primitives from the buffer starting at vertex first: a fan of count triangles
    // (count + 2 vertices) or count separate lines (2 vertices each). Vertices past the buffer's
    // end are not read.
    void draw(SoftPrimitive primitive, const SoftVertexBuffer& buffer, int first, int count);
    // Blends an 8-bit coverage rectangle in a colour onto the back buffer at a pixel position
    // (the font object draws its glyphs this way).
    void drawCoverage(int x, int y, int width, int height, const std::uint8_t* coverage, int pitch,
                      std::uint32_t argb);

    // The back buffer, rows top first.
    const std::uint32_t* pixels() const { return colour_.data(); }
    std::uint32_t pixel(int x, int y) const {
        return colour_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    }
    // The depth buffer, or null without one.
    const std::uint16_t* depth() const { return depth_.empty() ? nullptr : depth_.data(); }

private:
    SoftDevice(const SoftPresentParameters& parameters, SoftOutput* output);
    SoftVertex toScreen(const SoftVertex& v) const;
    // The state to draw a primitive of these screen vertices with; false when the depth test
    // fails for all of it.
    bool stateFor(const SoftVertex* vertices, std::size_t count, SoftPipelineState& state);
    SoftTarget target();

    int width_;
    int height_;
    SoftOutput* output_;
    std::vector<std::uint32_t> colour_;
    std::vector<std::uint16_t> depth_;
    SoftMatrix transforms_[3];
    SoftMatrix combined_;
    SoftPipelineState state_;
    bool inScene_ = false;
    // While every depth value is the same (after a clear, and while everything drawn has that
    // depth), primitives at that depth need no depth test: they all pass or all fail, and
    // writing changes nothing.
    bool depthUniform_ = true;
    std::uint16_t uniformDepth_ = 0xffff;
};
