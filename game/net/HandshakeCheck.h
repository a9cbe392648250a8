#pragma once

#include <string>

#include "game/net/NetMessages.h"

// The handshake of this installation: the hashes (mapHash of the bytes) of the map the host
// plays and of the files the simulation reads, under dataFolder ("Data"). A file that is
// missing hashes as 0 with size 0.
Handshake handshakeOfFiles(const std::string& dataFolder, const std::string& mapName);

// What differs between the host's handshake and this installation's, as the line the client
// shows ("The host plays arena.vtm, which differs from yours."); empty when nothing does. The
// first difference found is named, in the order program, recording format, map, tables.
std::string handshakeDifference(const Handshake& host, const Handshake& mine);
