#pragma once

#include <string>
#include <vector>

// One bot of "Bots.cfg": its name, nicknames, chat chances and fighting parameters. The values
// below stand for keys a definition leaves out: a bot that chats now and then, camps rarely and
// aims within five degrees.
struct BotDefinition {
    // Chances in percent (rand() modulo 100 <= chance): a misc line at each misc timer, a reply
    // to what another player says, a line on kill, death, suicide and hello.
    int chattyMisc = 10;
    int chattyRespond = 20;
    int chattyEvent = 30;
    std::string name = "Bot";
    // Index of the chat set of that name, -1 for none.
    int chatSet = -1;
    // The chance in percent of camping at a decision.
    int camp = 10;
    // The largest aim error in degrees at which the bot fires.
    float accuracy = 5;
    std::vector<std::string> nicknames;
};
