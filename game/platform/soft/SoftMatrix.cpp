/*
 * Builds 4 x 4 transforms, multiplies them and applies them to points. Each builder starts from
 * the identity a default SoftMatrix holds and writes just the entries its transform needs.
 */
#include "game/platform/soft/SoftMatrix.h"

#include <cmath>

SoftMatrix SoftMatrix::orthographic(float width, float height, float zNear, float zFar) {
    SoftMatrix r;
    r.m[0][0] = 2.0f / width;
    r.m[1][1] = 2.0f / height;
    r.m[2][2] = 1.0f / (zFar - zNear);
    // With zNear 1 and zFar 5 this is -1/4, so z = 1 gives 1/4 - 1/4 = 0 and z = 5 gives 5/4 - 1/4
    // = 1.
    r.m[3][2] = zNear / (zNear - zFar);
    return r;
}

SoftMatrix SoftMatrix::rotationZ(float radians) {
    SoftMatrix r;
    float c = std::cos(radians), s = std::sin(radians);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

SoftMatrix SoftMatrix::translation(float x, float y, float z) {
    SoftMatrix r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

SoftMatrix SoftMatrix::operator*(const SoftMatrix& b) const {
    SoftMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

void SoftMatrix::transform(float& x, float& y, float& z, float& w) const {
    // Copies are needed because x, y and z are overwritten while later sums still read the old
    // values.
    float px = x, py = y, pz = z;
    x = px * m[0][0] + py * m[1][0] + pz * m[2][0] + m[3][0];
    y = px * m[0][1] + py * m[1][1] + pz * m[2][1] + m[3][1];
    z = px * m[0][2] + py * m[1][2] + pz * m[2][2] + m[3][2];
    w = px * m[0][3] + py * m[1][3] + pz * m[2][3] + m[3][3];
}
