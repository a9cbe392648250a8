#pragma once

#include "editor/tools/TMapTool.h"

// Adds a terrain picture of the selected sprite with its top-left corner at each press.
class TTerrainAddTool final : public TMapTool {
public:
    explicit TTerrainAddTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseDown() override;
    // Selects a sprite of the document's sprite list; an index outside it selects sprite 0.
    void SetSprite(qint32 index, bool foreground);
    qint32 SpriteIndex() const { return sprite_; }
    bool Foreground() const { return foreground_; }

private:
    void updateCaption();
    qint32 sprite_ = -1;
    bool foreground_ = true;
    TVTObj* lastDocument_ = nullptr;
};
