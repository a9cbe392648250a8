#pragma once

#include "editor/tools/TMapTool.h"

// Adds the selected weapon of the game installation at each press.
class TWeaponAddTool final : public TMapTool {
public:
    explicit TWeaponAddTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseDown() override;
    // Selects a weapon of the document's weapon list; indices outside it are ignored.
    void SelectWeapon(qint32 index);
    void StepForward();
    void StepBack();
    qint32 WeaponIndex() const { return index_; }

private:
    const std::vector<RWeapon>* weapons() const;
    void updateCaption();
    qint32 index_ = 0;
    TVTObj* lastDocument_ = nullptr;
};
