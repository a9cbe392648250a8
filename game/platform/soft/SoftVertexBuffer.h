#pragma once

#include <cstddef>
#include <vector>

#include "game/platform/soft/SoftVertex.h"

// A fixed number of vertices the caller fills and the device draws from.
class SoftVertexBuffer final {
public:
    explicit SoftVertexBuffer(std::size_t count) : vertices_(count) {}

    std::size_t size() const { return vertices_.size(); }
    SoftVertex& operator[](std::size_t i) { return vertices_[i]; }
    const SoftVertex& operator[](std::size_t i) const { return vertices_[i]; }
    SoftVertex* data() { return vertices_.data(); }
    const SoftVertex* data() const { return vertices_.data(); }

private:
    std::vector<SoftVertex> vertices_;
};
