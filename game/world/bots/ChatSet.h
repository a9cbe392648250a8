#pragma once

#include <array>
#include <string>
#include <vector>

// Sections of a chat set, in the order the chat operations number them.
constexpr int kChatKill = 0;
constexpr int kChatDeath = 1;
constexpr int kChatSuicide = 2;
constexpr int kChatHello = 3;
constexpr int kChatMisc = 4;
constexpr int kChatSectionCount = 5;

// A named set of "Chat.cfg": the lines a bot says on kill, death, suicide, hello and at random.
struct ChatSet {
    std::string name;
    std::array<std::vector<std::string>, kChatSectionCount> lines;
};
