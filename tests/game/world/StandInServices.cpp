/*
 * Hands out sound ids in order of first request and logs playback by name, so tests compare
 * readable text; playing an id that was not handed out does nothing.
 */
#include "tests/game/world/StandInServices.h"

#include <algorithm>

int StandInServices::soundId(const std::string& name) const {
    auto it = std::find(soundNames_.begin(), soundNames_.end(), name);
    if (it != soundNames_.end()) return int(it - soundNames_.begin());
    // Names are not removed or reordered, so an id handed out earlier stays valid.
    soundNames_.push_back(name);
    return int(soundNames_.size()) - 1;
}

void StandInServices::playSoundId(int id, bool loop) {
    if (id < 0 || id >= int(soundNames_.size())) return;
    sounds.push_back("+" + soundNames_[std::size_t(id)] + (loop ? " loop" : ""));
}

void StandInServices::playSoundIdAt(int id, bool loop, Vec2 at) {
    playSoundId(id, loop);
    if (id >= 0 && id < int(soundNames_.size())) placedAt[soundNames_[std::size_t(id)]] = at;
}

bool StandInServices::isKeyDown(int keyCode) const {
    return std::find(keysHeld.begin(), keysHeld.end(), keyCode) != keysHeld.end();
}
