#pragma once

#include <functional>
#include <string>

#include "game/net/NetMessages.h"

// Where a game file named by its relative path ("Data/VTwep.wtb") is read from.
using DataFileLocator = std::function<std::string(const std::string& relative)>;

// The program and its version, as the handshake compares them.
std::string programVersion();

// The handshake of this installation: the hashes (mapHash of the bytes) of the map the host
// plays ("Data/Maps/" + mapName) and of the files the simulation reads. A file that is missing
// hashes as 0 with size 0.
Handshake handshakeOfFiles(const DataFileLocator& dataFile, const std::string& mapName);

// What differs between the host's handshake and this installation's, as the line the client
// shows ("The host plays arena.vtm, which differs from yours."); empty when nothing does. The
// first difference found is named, in the order program, recording format, map, tables.
std::string handshakeDifference(const Handshake& host, const Handshake& mine);
