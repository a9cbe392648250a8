#pragma once

#include "game/platform/Colour.h"

// Draws the bones of a pose (LowerPose or UpperPose, already placed in map coordinates) as
// lines in one colour at both ends, through anything that draws lines in map coordinates
// with drawLine(x1, y1, x2, y2, start colour, end colour): the world camera in a match, or
// the renderer itself where map and screen coincide.
template <class Pose, class LineTarget>
void drawPose(const Pose& pose, LineTarget& target, Colour colour) {
    for (const auto& bone : Pose::kBones) {
        const auto& a = pose.point[std::size_t(bone.from)];
        const auto& b = pose.point[std::size_t(bone.to)];
        target.drawLine(a.x, a.y, b.x, b.y, colour, colour);
    }
}
