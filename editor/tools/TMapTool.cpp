#include "editor/tools/TMapTool.h"

#include <utility>

void TMapTool::Activate(TVTObj& document) {
    Document = &document;
    resetPending();
}

bool TMapTool::Deactivate() {
    Document = nullptr;
    return false;
}

bool TMapTool::MouseMove(double x, double y, THoverIndices& hover) {
    X = x;
    Y = y;
    Hover = hover;
    Window = &hover;
    return false;
}

void TMapTool::resetPending() {
    TMapUndo::InitRecord(Pending, Document ? Document->Map.get() : nullptr);
    Hover = THoverIndices();
}

void TMapTool::askZeroSize(RPlatform& p, bool growFromLeft) {
    using A = TModalQuestions::TAnswer;
    const QString warning = QStringLiteral("Warning");
    if (p.X2 - p.X == 0 &&
        questions_.Ask(QStringLiteral("The width of the platform = 0. do you wish to expand it?"), warning,
                       false) == A::Yes) {
        if (growFromLeft)
            p.X2 = p.X + 1;
        else
            p.X = p.X2 - 1;
    }
    if (p.Y2 - p.Y == 0 &&
        questions_.Ask(QStringLiteral("The height of the platform = 0. do you wish to expand it?"), warning,
                       false) == A::Yes) {
        if (growFromLeft)
            p.Y2 = p.Y + 1;
        else
            p.Y = p.Y2 - 1;
    }
}

RPlatform& TMapTool::addPlatform(const RPlatform& p) {
    map().Platforms.push_back(p);
    Pending.PlatformOp = TUndo::RemovePlatform;
    Pending.PlatformIndex = qint32(map().Platforms.size() - 1);
    return map().Platforms.back();
}

RPlatform* TMapTool::addedPlatform() {
    if (!valid(Pending.PlatformIndex, map().Platforms.size())) return nullptr;
    return &map().Platforms[size_t(Pending.PlatformIndex)];
}

RPlatform* TMapTool::dragAddedPlatform(double x, double y, THoverIndices& hover) {
    RPlatform* p = addedPlatform();
    if (!p) return nullptr;
    p->X2 = float(x);
    p->Y2 = float(y);
    hover.Platform = Pending.PlatformIndex;
    return p;
}

bool TMapTool::finishAddedPlatform() {
    RPlatform* p = addedPlatform();
    if (!p) return false;
    if (p->X2 < p->X) std::swap(p->X, p->X2);
    if (p->Y2 < p->Y) std::swap(p->Y, p->Y2);
    askZeroSize(*p, true);
    push();
    resetPending();
    return true;
}

void TMapTool::dropAddedPlatform() {
    if (Document && !map().Platforms.empty()) map().Platforms.pop_back();
}

bool TMapTool::deleteItem(qint32 index) {
    if (!Document || !valid(index, map().Items.size())) return false;
    const RItem removed = map().Items[size_t(index)];
    map().Items.erase(map().Items.begin() + index);
    Pending = TUndo::ItemDeleted(map(), index, removed);
    push();
    resetPending();
    return true;
}
