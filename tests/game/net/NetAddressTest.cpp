/*
 * Checks the reading of a host with an optional port, as a player would type it. A text without a
 * port gets the default passed to parse, here 23073, and a malformed text gives no address at all.
 */
#include "game/net/NetAddress.h"

#include <gtest/gtest.h>

namespace {

// The port has to be a plain decimal number from 1 to 65535. Cut to 16 bits, 65536 would turn into
// 0.
TEST(NetAddress, ReadsAnAddressWithOrWithoutItsPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    const Case cases[] = {
        {"127.0.0.1", true, "127.0.0.1", 23073},
        {"127.0.0.1:4000", true, "127.0.0.1", 4000},
        {"game-host.example:65535", true, "game-host.example", 65535},
        {"localhost", true, "localhost", 23073},
        {"", false, "", 0},
        {":4000", false, "", 0},
        {"127.0.0.1:", false, "", 0},
        {"127.0.0.1:0", false, "", 0},
        {"127.0.0.1:65536", false, "", 0},
        {"127.0.0.1:-1", false, "", 0},
        {"127.0.0.1:40x", false, "", 0},
        {"host name", false, "", 0},
        {"host;rm", false, "", 0},
        {"%s%n", false, "", 0},
    };
    for (const Case& c : cases) {
        std::optional<NetAddress> a = NetAddress::parse(c.text, 23073);
        ASSERT_EQ(a.has_value(), c.ok) << c.text;
        // A refused text has no address to compare, so its host and port in the table are unused.
        if (!a) continue;
        EXPECT_EQ(a->host, c.host) << c.text;
        EXPECT_EQ(a->port, c.port) << c.text;
    }
    // parsePort accepts 0, although parse refuses it in an address. 70000 must not wrap round to
    // 4464.
    EXPECT_EQ(NetAddress::parsePort("0"), 0);
    EXPECT_EQ(NetAddress::parsePort("23073"), 23073);
    EXPECT_FALSE(NetAddress::parsePort("70000"));
    EXPECT_FALSE(NetAddress::parsePort("arena"));
}

}  // namespace
