#pragma once

#include <cmath>

// A point or vector in map units.
struct Vec2 {
    float x = 0;
    float y = 0;
};

// A segment from (x1, y1) to (x2, y2).
struct Segment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

constexpr float kRadToDeg = 57.295776f;
constexpr double kDegToRad = 0.017453292519444445;

inline float distance(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// Angle of a segment in degrees: the arc tangent of its slope, so it lies in -90..90.
inline float segmentAngle(float x1, float y1, float x2, float y2) {
    return std::atan((y2 - y1) / (x2 - x1)) * kRadToDeg;
}

// The point at t: second point + t * (first point - second point).
inline Vec2 interpolate(Vec2 first, Vec2 second, float t) {
    return {second.x + t * (first.x - second.x), second.y + t * (first.y - second.y)};
}

// Rotates a point by an angle in degrees about the origin, then adds an offset.
inline Vec2 rotatePoint(Vec2 p, float angleDegrees, Vec2 offset = {}) {
    float a = float(angleDegrees * kDegToRad);
    float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s + offset.x, p.x * s + p.y * c + offset.y};
}

// Intersection of segments s and t. The point counts only when it lies inside the bounding
// boxes of both segments, edges included.
inline bool segmentIntersection(const Segment& s, const Segment& t, Vec2* point) {
    float d = (t.x2 - t.x1) * (s.y1 - s.y2) - (t.y2 - t.y1) * (s.x1 - s.x2);
    if (d == 0) return false;
    float u = ((t.x2 - t.x1) * (s.y1 - t.y1) - (t.y2 - t.y1) * (s.x1 - t.x1)) / d;
    if (!(u >= 0 && u <= 1)) return false;
    Vec2 p{s.x1 + u * (s.x2 - s.x1), s.y1 + u * (s.y2 - s.y1)};
    auto inside = [&](const Segment& g) {
        return p.x >= std::fmin(g.x1, g.x2) && p.x <= std::fmax(g.x1, g.x2) && p.y >= std::fmin(g.y1, g.y2) &&
               p.y <= std::fmax(g.y1, g.y2);
    };
    if (!inside(s) || !inside(t)) return false;
    if (point != nullptr) *point = p;
    return true;
}
