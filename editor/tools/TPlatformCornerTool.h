#pragma once

#include <QString>

#include "editor/tools/TMapTool.h"

// What the two corner tools share: the press takes the platform under the pointer, the drag
// puts one corner at the pointer, and the release keeps the platform's flip state (a corner
// dragged across the other one is swapped back) before the zero-size questions.
class TPlatformCornerTool : public TMapTool {
public:
    enum class TCorner { TopLeft, BottomRight };

    void Activate(TVTObj& document) override;
    bool Deactivate() override;
    bool MouseMove(double x, double y, THoverIndices& hover) override;
    bool MouseUp() override;
    bool MouseDown() override;

protected:
    TPlatformCornerTool(TModalQuestions& questions, TCorner corner, QString caption);

private:
    // The dragged corner of p at x, y.
    void placeCorner(RPlatform& p, double x, double y) const;

    TCorner corner_;
    QString caption_;
    RPlatform backup_;
    qint32 index_ = -1;
    bool flippedX_ = false, flippedY_ = false;
};
