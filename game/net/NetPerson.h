#pragma once

#include <cstdint>
#include <string>

#include "game/net/NetMessages.h"
#include "game/net/PendingInput.h"
#include "game/replay/RecordedPerson.h"

// A person of a network match as the host keeps it: who it is, the soldier it drives and the
// input it gave since the last frame.
struct NetPerson {
    // 0 the host's own person, 1.. clients in joining order.
    std::uint8_t number = 0;
    // The connection's peer, -1 for the host's own person.
    int connectionPeer = -1;
    std::string name;
    ActionKeys keys{};
    int soldier = -1;
    // The client's input messages read in order, what they gave since the last frame, and the
    // person's records in the frames.
    RecordedPersonDecoder messages;
    PendingInput pending;
    RecordedPersonEncoder frames;
    // Input messages in the current second, for the rate limit.
    std::int64_t rateSecond = 0;
    int rateCount = 0;
    bool rateWarned = false;
    std::uint32_t roundTrip = 0;
};
