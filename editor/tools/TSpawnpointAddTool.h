#pragma once

#include "editor/tools/TMapTool.h"

// Adds a spawn point of the set team at each press.
class TSpawnpointAddTool final : public TMapTool {
public:
    explicit TSpawnpointAddTool(TModalQuestions& questions);
    void Activate(TVTObj& document) override;
    bool MouseDown() override;
    void SetTeam(qint32 team);
    qint32 Team() const { return team_; }

private:
    qint32 team_ = SpawnNeutral;
};
