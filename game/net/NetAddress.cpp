/*
 * Turns typed text into a host and port without looking anything up: parse cuts off the port, has
 * parsePort read it, then checks the rest.
 */
#include "game/net/NetAddress.h"

#include <charconv>

std::optional<std::uint16_t> NetAddress::parsePort(std::string_view text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    // from_chars stops at the first non-digit, so "80x" fails because the pointer falls short of
    // the end.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value > 65535) return std::nullopt;
    return std::uint16_t(value);
}

std::optional<NetAddress> NetAddress::parse(std::string_view text, std::uint16_t defaultPort) {
    NetAddress address;
    address.port = defaultPort;
    // Splitting at the last colon leaves "a:b" of "a:b:80", which the character check refuses.
    const std::size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        std::optional<std::uint16_t> port = parsePort(text.substr(colon + 1));
        if (!port || *port == 0) return std::nullopt;
        address.port = *port;
        text = text.substr(0, colon);
    }
    if (text.empty() || text.size() > 253) return std::nullopt;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-'))
            return std::nullopt;
    address.host = std::string(text);
    return address;
}
