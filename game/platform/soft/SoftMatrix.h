#pragma once

// A 4 x 4 transform for row vectors: a point p becomes p * M, so the translation sits in the
// last row and a * b applies a first, then b.
struct SoftMatrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static SoftMatrix identity() { return SoftMatrix{}; }
    // Left-handed orthographic projection of a width x height view centred on the origin, y up:
    // x and y scale to -1..1, z from zNear..zFar to 0..1.
    static SoftMatrix orthographic(float width, float height, float zNear, float zFar);
    // A turn about the z axis by radians, counter-clockwise with y up:
    // (x, y) becomes (x cos - y sin, x sin + y cos).
    static SoftMatrix rotationZ(float radians);
    static SoftMatrix translation(float x, float y, float z);

    SoftMatrix operator*(const SoftMatrix& b) const;
    // Transforms the point (x, y, z, 1) in place; w receives the fourth coordinate.
    void transform(float& x, float& y, float& z, float& w) const;
};
