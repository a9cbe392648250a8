#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/world/bots/BotDefinition.h"
#include "game/world/bots/ChatSet.h"
#include "game/world/bots/Response.h"

class Log;

// The three bot files of "Data/BotFiles/". Every file is read as text lines of at most 254
// characters. Inside blocks a line first loses its leading tabs and blanks; empty lines, lines
// starting with ";" and lines "{" are skipped, and "}" closes the block.
//
// Chat.cfg:     "chat" opens a set; at its top level "name=<value>" names it and "kill",
//               "death", "suicide", "hello" or "misc" opens a section whose lines run to the
//               next "}"; a "}" at the top level ends the set.
// Response.cfg: every other line holds the keywords of a response, split at "," and kept as
//               written; the block after it holds the response's lines.
// Bots.cfg:     "bot" opens a definition of "key=value" lines split at the first "=": name,
//               nick (split at ","), acc, camp, chatty_event, chatty_misc, chatty_respond and
//               chat (a set name, looked up in the sets read before). "skill" and unknown keys
//               are ignored.

// The text split into the lines a file read gives: at most 254 characters each (a longer line
// goes on as the next), without the line break or a carriage return before it.
std::vector<std::string> textLines(std::string_view text);

std::vector<ChatSet> readChatSets(const std::vector<std::string>& lines);
std::vector<Response> readResponses(const std::vector<std::string>& lines);
std::vector<BotDefinition> readBotDefinitions(const std::vector<std::string>& lines,
                                              const std::vector<ChatSet>& chatSets);

// The files by path. A file that cannot be opened logs "Unable to open ... file" with its path
// and gives nothing.
std::vector<ChatSet> loadChatSets(const std::string& path, Log& log);
std::vector<Response> loadResponses(const std::string& path, Log& log);
std::vector<BotDefinition> loadBotDefinitions(const std::string& path, const std::vector<ChatSet>& chatSets,
                                              Log& log);
