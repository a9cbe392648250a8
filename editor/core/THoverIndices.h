#pragma once

#include <QtGlobal>

// The indices of the objects under the pointer, as the view's hit tests give them: -1 when the
// layer is hidden, the array's length when nothing is hit.
struct THoverIndices {
    qint32 Platform = -1;
    qint32 Item = -1;
    qint32 Spawnpoint = -1;
    qint32 Foreground = -1;
    qint32 Background = -1;

    bool operator==(const THoverIndices&) const = default;
};
