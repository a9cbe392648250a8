#pragma once

// One drawn line of a figure: the indices of the two pose points it joins.
struct Bone {
    int from = 0;
    int to = 0;
};
