#pragma once

#include <concepts>

#include "game/platform/Colour.h"

// Anything that draws lines in map coordinates: the world camera in a match, or the renderer
// itself where map and screen coincide.
template <class T>
concept LineTarget = requires(T& target, float f, Colour c) {
    target.drawLine(f, f, f, f, c, c);
};

// Draws the bones of a pose (LowerPose or UpperPose, already placed in map coordinates) as
// lines in one colour at both ends.
template <class Pose, LineTarget Target>
void drawPose(const Pose& pose, Target& target, Colour colour) {
    for (const auto& bone : Pose::kBones) {
        const auto& a = pose.point[std::size_t(bone.from)];
        const auto& b = pose.point[std::size_t(bone.to)];
        target.drawLine(a.x, a.y, b.x, b.y, colour, colour);
    }
}
