#pragma once

#include <QString>

#include "editor/core/THoverIndices.h"
#include "editor/core/TModalQuestions.h"
#include "editor/core/TVTObj.h"
#include "editor/core/VTMapUndoUnit.h"

// The base of every editing tool. The window turns mouse events over the view into these
// calls on the active tool; each call answers whether the view must be redrawn, and every
// finished change is pushed as one undo record.
class TMapTool {
public:
    TVTObj* Document = nullptr;  // set by Activate, cleared by Deactivate
    double X = 0, Y = 0;         // the pointer in map units, snapped when snapping is on
    QString Caption = QStringLiteral("Base Class");
    THoverIndices Hover;              // as last given to MouseMove
    THoverIndices* Window = nullptr;  // the window's hover indices; a drag may set its platform
    TUndo Pending;                    // the record being filled for the next Push
    qint32 State = 0;

    explicit TMapTool(TModalQuestions& questions) : questions_(questions) {}
    virtual ~TMapTool() = default;
    TMapTool(const TMapTool&) = delete;
    TMapTool& operator=(const TMapTool&) = delete;

    // The tool becomes active, and again after a popup menu or an undo.
    virtual void Activate(TVTObj& document);
    // Ends an unfinished action, putting the map back as it was before the press.
    virtual bool Deactivate();
    virtual bool MouseMove(double x, double y, THoverIndices& hover);
    virtual bool MouseUp() { return false; }
    virtual bool MouseDown() { return false; }

protected:
    TVTMap& map() { return *Document->Map; }
    // Pending back to an empty record on the document's map; the hover indices become -1.
    void resetPending();
    void push() { Document->Undo->Push(Pending); }
    static bool valid(qint32 index, size_t count) { return index >= 0 && size_t(index) < count; }
    // The add tool's questions for a platform that came out zero wide or high; Yes widens it.
    void askZeroSize(RPlatform& p, bool growFromLeft);

    TModalQuestions& questions_;
};
