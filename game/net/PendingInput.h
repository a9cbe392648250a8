#pragma once

#include "game/replay/RecordedPerson.h"

// A person's input between two messages (or two frames of the lockstep), gathered from one or
// more frames of its own. Rules:
// - the keys held, the mouse buttons, the pad's buttons and axes are as they last stood, but a
//   button pressed since the last take counts as held in the next one, so a click shorter than
//   a frame still lands;
// - key movements are kept in order, at most kMaxKeys of them waiting (the rest are dropped)
//   and at most maxKeys handed out at a take (the rest wait for the next);
// - the aim is the last one set, the wheel's notches add up within -127..127.
class PendingInput final {
public:
    static constexpr std::size_t kMaxKeys = 512;

    void add(const RecordedPerson& frame);
    // What gathered since the last take; the events and the aim go, what is held stays.
    RecordedPerson take(std::size_t maxKeys);

private:
    RecordedPerson input_;
    std::uint8_t mousePressed_ = 0;
    std::uint16_t padPressed_ = 0;
};
