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
    if (parameters.depthBuffer) depth_.assign(colour_.size(), 0xffff);
}

void SoftDevice::clear(bool colour, bool depth, std::uint32_t argb, float z) {
    if (colour) std::fill(colour_.begin(), colour_.end(), argb);
    if (depth && !depth_.empty()) {
        float clamped = std::clamp(z, 0.0f, 1.0f);
        std::fill(depth_.begin(), depth_.end(), std::uint16_t(clamped * 65535.0f + 0.5f));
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
    if (w != 0 && w != 1) {
        x /= w;
        y /= w;
        z /= w;
    }
    out.x = (x + 1.0f) * 0.5f * float(width_);
    out.y = (1.0f - y) * 0.5f * float(height_);
    out.z = z;
    return out;
}

SoftTarget SoftDevice::target() {
    return SoftTarget{colour_.data(), depth_.empty() ? nullptr : depth_.data(), width_, height_};
}

void SoftDevice::draw(SoftPrimitive primitive, const SoftVertexBuffer& buffer, int first, int count) {
    if (!inScene_ || first < 0 || count <= 0) return;
    std::size_t available = buffer.size() > std::size_t(first) ? buffer.size() - std::size_t(first) : 0;
    SoftTarget t = target();
    if (primitive == SoftPrimitive::TriangleFan) {
        if (available < 3) return;
        std::size_t triangles = std::min(std::size_t(count), available - 2);
        SoftVertex centre = toScreen(buffer[std::size_t(first)]);
        SoftVertex previous = toScreen(buffer[std::size_t(first) + 1]);
        for (std::size_t i = 0; i < triangles; ++i) {
            SoftVertex next = toScreen(buffer[std::size_t(first) + 2 + i]);
            softDrawTriangle(t, state_, centre, previous, next);
            previous = next;
        }
    } else {
        std::size_t lines = std::min(std::size_t(count), available / 2);
        for (std::size_t i = 0; i < lines; ++i)
            softDrawLine(t, state_, toScreen(buffer[std::size_t(first) + 2 * i]),
                         toScreen(buffer[std::size_t(first) + 2 * i + 1]));
    }
}

void SoftDevice::drawCoverage(int x, int y, int width, int height, const std::uint8_t* coverage, int pitch,
                              std::uint32_t argb) {
    if (!inScene_) return;
    softBlendCoverage(target(), x, y, width, height, coverage, pitch, argb);
}
