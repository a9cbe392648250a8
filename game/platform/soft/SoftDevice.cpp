/*
 * Runs a small fixed-function pipeline in memory. Each vertex is taken through the combined matrix
 * to pixels, each primitive gets its own copy of the render state, and the raster functions then
 * write into the colour and depth vectors. Clearing and drawing share a record of whether the
 * depth buffer holds a single value, which lets flat drawing skip depth work. Drawing takes effect
 * only between beginScene and endScene.
 */
#include "game/platform/soft/SoftDevice.h"

#include <algorithm>
#include <cmath>

#include "game/platform/soft/SoftOutput.h"
#include "game/platform/soft/SoftVertexBuffer.h"

namespace {
// Back buffers up to this many pixels on a side; larger ones are refused, not allocated.
constexpr int kMaxSide = 16384;
}  // namespace

std::unique_ptr<SoftDevice> SoftDevice::create(const SoftPresentParameters& parameters, SoftOutput* output,
                                               std::string& error) {
    if (parameters.width <= 0 || parameters.height <= 0 || parameters.width > kMaxSide ||
        parameters.height > kMaxSide) {
        error = "unusable back buffer size";
        return nullptr;
    }
    // The size is checked first, so the output is not opened for a refused device. The device
    // keeps the bare pointer and does not own it, so the output must outlive its last present. A
    // null output is allowed, and present then does nothing.
    if (output != nullptr && !output->open(parameters.width, parameters.height)) {
        error = "the output cannot show frames";
        return nullptr;
    }
    return std::unique_ptr<SoftDevice>(new SoftDevice(parameters, output));
}

SoftDevice::SoftDevice(const SoftPresentParameters& parameters, SoftOutput* output)
    : width_(parameters.width),
      height_(parameters.height),
      output_(output),
      colour_(std::size_t(parameters.width) * std::size_t(parameters.height), 0xff000000u) {
    // This fill must equal the initial uniformDepth_, because a first clear to 1.0 trusts that
    // record and skips its own fill.
    if (parameters.depthBuffer) depth_.assign(colour_.size(), 0xffff);
}

void SoftDevice::clear(bool colour, bool depth, std::uint32_t argb, float z) {
    if (colour) std::fill(colour_.begin(), colour_.end(), argb);
    if (depth && !depth_.empty()) {
        float clamped = std::clamp(z, 0.0f, 1.0f);
        // Rounds to the nearest step: 0.5 gives 32767.5 + 0.5 = 32768. stateFor must round the
        // same way, or its comparison with uniformDepth_ would go wrong.
        auto value = std::uint16_t(clamped * 65535.0f + 0.5f);
        // A buffer that holds one value everywhere already needs no filling with it.
        if (!depthUniform_ || uniformDepth_ != value) std::fill(depth_.begin(), depth_.end(), value);
        uniformDepth_ = value;
        depthUniform_ = true;
    }
}

bool SoftDevice::beginScene() {
    if (inScene_) return false;
    inScene_ = true;
    return true;
}

bool SoftDevice::endScene() {
    if (!inScene_) return false;
    inScene_ = false;
    return true;
}

void SoftDevice::present() {
    if (output_ != nullptr) output_->present(colour_.data(), width_, height_);
}

void SoftDevice::setTransform(SoftTransform which, const SoftMatrix& matrix) {
    transforms_[int(which)] = matrix;
    // Multiplied once here so that toScreen applies one matrix per vertex.
    combined_ = transforms_[int(SoftTransform::World)] * transforms_[int(SoftTransform::View)] *
                transforms_[int(SoftTransform::Projection)];
}

const SoftMatrix& SoftDevice::transform(SoftTransform which) const {
    return transforms_[int(which)];
}

SoftVertex SoftDevice::toScreen(const SoftVertex& v) const {
    SoftVertex out = v;
    float x = v.x, y = v.y, z = v.z, w = 1;
    combined_.transform(x, y, z, w);
    // A w of 0 cannot be divided by, and a w of 1 would change nothing.
    if (w != 0 && w != 1) {
        x /= w;
        y /= w;
        z /= w;
    }
    // On an 800 by 600 buffer, (0, 1) lands at (400, 0) and (0, -1) at (400, 600).
    out.x = (x + 1.0f) * 0.5f * float(width_);
    out.y = (1.0f - y) * 0.5f * float(height_);
    out.z = z;
    return out;
}

SoftTarget SoftDevice::target() {
    return SoftTarget{colour_.data(), depth_.empty() ? nullptr : depth_.data(), width_, height_};
}

bool SoftDevice::stateFor(const SoftVertex* vertices, std::size_t count, SoftPipelineState& state) {
    state = state_;
    if (depth_.empty() || (!state.depthTest && !state.depthWrite)) return true;
    if (depthUniform_) {
        bool flat = true;
        for (std::size_t i = 0; i < count && flat; ++i) {
            float z = std::clamp(vertices[i].z, 0.0f, 1.0f);
            // Depths are compared as stored 16-bit values, so tiny differences in z still count as
            // flat.
            flat = std::uint16_t(z * 65535.0f + 0.5f) == uniformDepth_;
        }
        if (flat) {
            if (state.depthTest) {
                // Every pixel's depth equals the stored one, so only comparisons that accept
                // equality pass. One answer then serves the whole primitive.
                bool passes = state.depthCompare == SoftCompare::Always ||
                              state.depthCompare == SoftCompare::LessEqual ||
                              state.depthCompare == SoftCompare::Equal;
                if (!passes) return false;
            }
            state.depthTest = false;
            state.depthWrite = false;
            return true;
        }
        // Cleared even if the test later rejects every pixel; the next depth clear sets it again.
        if (state.depthWrite) depthUniform_ = false;
    }
    return true;
}

void SoftDevice::draw(SoftPrimitive primitive, const SoftVertexBuffer& buffer, int first, int count) {
    if (!inScene_ || first < 0 || count <= 0) return;
    std::size_t available = buffer.size() > std::size_t(first) ? buffer.size() - std::size_t(first) : 0;
    SoftTarget t = target();
    SoftPipelineState state;
    if (primitive == SoftPrimitive::TriangleFan) {
        if (available < 3) return;
        // A fan of n triangles needs n + 2 vertices: with 6 in the buffer, first 2 and count 5, 4
        // are available and 2 triangles are drawn.
        std::size_t triangles = std::min(std::size_t(count), available - 2);
        SoftVertex v[3];
        v[0] = toScreen(buffer[std::size_t(first)]);
        v[2] = toScreen(buffer[std::size_t(first) + 1]);
        for (std::size_t i = 0; i < triangles; ++i) {
            // The previous outer vertex moves down, so each one is transformed only once.
            v[1] = v[2];
            v[2] = toScreen(buffer[std::size_t(first) + 2 + i]);
            // Asked again for each triangle, since an earlier one may have ended the uniform
            // depth.
            if (stateFor(v, 3, state)) softDrawTriangle(t, state, v[0], v[1], v[2]);
        }
    } else {
        // Halving drops an odd last vertex, which has no partner.
        std::size_t lines = std::min(std::size_t(count), available / 2);
        for (std::size_t i = 0; i < lines; ++i) {
            SoftVertex v[2] = {toScreen(buffer[std::size_t(first) + 2 * i]),
                               toScreen(buffer[std::size_t(first) + 2 * i + 1])};
            if (stateFor(v, 2, state)) softDrawLine(t, state, v[0], v[1]);
        }
    }
}

void SoftDevice::drawCoverage(int x, int y, int width, int height, const std::uint8_t* coverage, int pitch,
                              std::uint32_t argb) {
    if (!inScene_) return;
    // Position and size are already in pixels, so no transform applies, and the pipeline state is
    // not passed on.
    softBlendCoverage(target(), x, y, width, height, coverage, pitch, argb);
}
