#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where a client connects: a host name or dotted address, and a port.
struct NetAddress {
    std::string host;
    std::uint16_t port = 0;

    // "ADDRESS" or "ADDRESS:PORT" (port 1 to 65535; without one, defaultPort). None for an
    // empty address, a port that is no such number, or characters no host name has.
    static std::optional<NetAddress> parse(std::string_view text, std::uint16_t defaultPort);
    // A port 0 to 65535 (0: the system picks one), none for anything else.
    static std::optional<std::uint16_t> parsePort(std::string_view text);
};
