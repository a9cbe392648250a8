#pragma once

// Moves and mirrors poses of either body half (LowerPose, UpperPose).

// Adds (dx, dy) to every point.
template <class Pose>
void translate(Pose& pose, float dx, float dy) {
    for (auto& p : pose.point) {
        p.x += dx;
        p.y += dy;
    }
}

// Negates every point's x: poses are authored facing left, a figure facing right is mirrored.
template <class Pose>
void mirror(Pose& pose) {
    for (auto& p : pose.point) p.x = -p.x;
}
