#pragma once

#include <cstdint>
#include <string>

// Something that happened on a connection: a peer came or went, or a message arrived.
struct NetEvent {
    enum Kind { kConnected, kReceived, kDisconnected };
    Kind kind = kReceived;
    // The peer's number on this connection (a client's host is peer 0).
    int peer = 0;
    std::uint8_t channel = 0;
    std::string data;
    // A disconnection because the peer fell silent, not because it said goodbye.
    bool timedOut = false;
    // What the peer said with its goodbye (NetConnection's reasons).
    std::uint32_t reason = 0;
};
