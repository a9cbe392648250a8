// The score of a match: team scores, deaths by cause, and the report of the match.

#include "game/world/GameWorld.h"

#include <string>

// A team other than red or blue changes nothing, and a negative delta takes points away.
void GameWorld::addTeamScore(int team, int delta) {
    if (team == kTeamRed) redScore_ += delta;
    if (team == kTeamBlue) blueScore_ += delta;
}

int GameWorld::teamScore(int team) const {
    return team == kTeamRed ? redScore_ : team == kTeamBlue ? blueScore_ : 0;
}

void GameWorld::countDeath(int playerIndex, int cause) {
    // An index outside the table is ignored, so the death is not counted at all.
    if (playerIndex < 0 || playerIndex >= int(deaths_.size())) return;
    ++deaths_[std::size_t(playerIndex)];
    // A cause outside 0 to 5 still counts in the total above, so a player's causes can add up to
    // less than the deaths.
    if (cause >= 0 && cause < 6) ++deathsByCause_[std::size_t(playerIndex)][std::size_t(cause)];
}

MatchReport GameWorld::report() const {
    MatchReport r;
    r.frames = frames_;
    r.averageFrameStep = services_.averageFrameStep();
    r.map = map_.mapFileName();
    r.gameType = gameType_;
    for (const Soldier& s : soldiers_) {
        SoldierReport sr;
        sr.playerIndex = s.playerIndex;
        sr.name = s.displayName(*this);
        sr.team = s.team;
        sr.score = s.score;
        // Both death tables are indexed by playerIndex without a range test here, so they must
        // have an entry for each soldier in the match.
        sr.deaths = deaths_[std::size_t(s.playerIndex)];
        sr.alive = s.alive;
        sr.kills = s.kills;
        sr.deathsByCause = deathsByCause_[std::size_t(s.playerIndex)];
        // A negative index marks a soldier without a bot definition, whose definition name stays
        // empty.
        sr.definition =
            s.botDefinitionIndex >= 0 ? bots_.definition(s.botDefinitionIndex).name : std::string();
        sr.distance = s.distanceMoved;
        sr.x = s.x;
        sr.y = s.y;
        r.soldiers.push_back(sr);
    }
    r.redScore = redScore_;
    r.blueScore = blueScore_;
    r.endScreenReached = endScreenReached_;
    r.maxWorldObjects = std::int64_t(maxWorldObjects_);
    return r;
}
