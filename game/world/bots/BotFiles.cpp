/*
 * Turns the text of the three bot files into chat sets, responses and bot definitions. Each load
 * function opens its file, logs and gives an empty vector when that fails, and otherwise passes
 * the lines to the matching read function, which needs no file itself. The read functions share
 * one shape: an outer loop looks for the line that opens a block and an inner loop consumes the
 * block, both moving the same index. Chat sets must be read before bot definitions, because a
 * definition stores its set as an index into that vector.
 */
#include "game/world/bots/BotFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "game/platform/Log.h"
#include "game/platform/TextFile.h"

namespace {

// Trailing blanks stay, so "} " does not close a block. A line of blanks alone needs the npos
// test, since substr would throw on that position.
std::string withoutLeadingBlanks(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    return at == std::string::npos ? std::string() : line.substr(at);
}

// A block line that carries nothing: empty, a comment or the opening brace.
bool skipped(const std::string& line) {
    return line.empty() || line[0] == ';' || line == "{";
}

// Empty parts are dropped and blanks around commas kept: "a,,b," gives "a" and "b", and an empty
// value gives no parts.
std::vector<std::string> splitAtCommas(const std::string& value) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = value.find(',', start);
        std::string part =
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) parts.push_back(part);
        if (comma == std::string::npos) break;
        // After a final comma this equals the length, for which substr gives an empty string
        // instead of throwing.
        start = comma + 1;
    }
    return parts;
}

// A decimal integer as the C library reads one; values beyond 32 bits are held at the limits.
int toInt(const std::string& text) {
    errno = 0;
    // Reading stops at the first character that is no digit, so "12abc" gives 12, and text without
    // a number gives 0. 3000000000 fits here and is then held at INT_MAX.
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

int sectionOf(const std::string& line) {
    // The position in this list is the section number, so the order must match the kChat constants
    // of ChatSet.h.
    static const char* const kNames[kChatSectionCount] = {"kill", "death", "suicide", "hello", "misc"};
    for (int i = 0; i < kChatSectionCount; ++i)
        if (line == kNames[i]) return i;
    return -1;
}

std::vector<std::string> readLines(TextFile& file) {
    std::vector<std::string> lines;
    std::string line;
    while (file.readLine(line)) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::string line;
        while (at < text.size() && text[at] != '\n' && line.size() < TextFile::kMaxLine) line += text[at++];
        // Only a real line break is consumed. A line cut at the limit leaves the position on its
        // next character, and one that fills the limit exactly takes its break along, so no empty
        // line follows it.
        if (at < text.size() && text[at] == '\n') ++at;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ChatSet> readChatSets(const std::vector<std::string>& lines) {
    std::vector<ChatSet> sets;
    std::size_t i = 0;
    while (i < lines.size()) {
        // Block openers are compared with their blanks still in place, so an indented "chat" opens
        // nothing.
        if (lines[i++] != "chat") continue;
        ChatSet set;
        // -1 means the top level of the set; any other value is the section whose lines are being
        // collected.
        int section = -1;
        for (; i < lines.size(); ++i) {
            std::string line = withoutLeadingBlanks(lines[i]);
            if (skipped(line)) continue;
            // Inside a section even "name=x" or "kill" is a spoken line, so this test comes before
            // the top-level ones.
            if (section >= 0) {
                if (line == "}")
                    section = -1;
                else
                    set.lines[std::size_t(section)].push_back(line);
                continue;
            }
            if (line == "}") {
                // The break skips the loop's own step, so the index is moved past the brace here.
                ++i;
                break;
            }
            std::size_t eq = line.find('=');
            if (eq != std::string::npos) {
                if (line.substr(0, eq) == "name") set.name = line.substr(eq + 1);
                continue;
            }
            // An unknown word gives -1 and leaves the reader at the top level, where the next "}"
            // ends the set.
            section = sectionOf(line);
        }
        // A set whose closing brace is missing is still kept when the lines run out.
        sets.push_back(std::move(set));
    }
    return sets;
}

std::vector<Response> readResponses(const std::vector<std::string>& lines) {
    std::vector<Response> responses;
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::string& keywords = lines[i++];
        std::string bare = withoutLeadingBlanks(keywords);
        // Stray braces between blocks start no response.
        if (bare.empty() || bare[0] == ';' || bare == "{" || bare == "}") continue;
        Response response;
        // The line is split as it stands, so its indentation stays part of the first keyword.
        response.keywords = splitAtCommas(keywords);
        for (; i < lines.size(); ++i) {
            std::string line = withoutLeadingBlanks(lines[i]);
            if (skipped(line)) continue;
            if (line == "}") {
                ++i;
                break;
            }
            response.lines.push_back(line);
        }
        responses.push_back(std::move(response));
    }
    return responses;
}

std::vector<BotDefinition> readBotDefinitions(const std::vector<std::string>& lines,
                                              const std::vector<ChatSet>& chatSets) {
    std::vector<BotDefinition> definitions;
    std::size_t i = 0;
    while (i < lines.size()) {
        if (lines[i++] != "bot") continue;
        // Keys that do not occur in the block leave their fields at the defaults of BotDefinition.
        BotDefinition def;
        for (; i < lines.size(); ++i) {
            std::string line = withoutLeadingBlanks(lines[i]);
            if (skipped(line)) continue;
            if (line == "}") {
                ++i;
                break;
            }
            // Only the first "=" separates, so "name=a=b" gives the name "a=b". Blanks before it
            // belong to the key, and "name =a" matches no key.
            std::size_t eq = line.find('=');
            // A line without "=" names no key and is passed over.
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const std::string value = line.substr(eq + 1);
            if (key == "name") {
                def.name = value;
            } else if (key == "nick") {
                def.nicknames = splitAtCommas(value);
            } else if (key == "acc") {
                def.accuracy = std::strtof(value.c_str(), nullptr);
            } else if (key == "camp") {
                def.camp = toInt(value);
            } else if (key == "chatty_event") {
                def.chattyEvent = toInt(value);
            } else if (key == "chatty_misc") {
                def.chattyMisc = toInt(value);
            } else if (key == "chatty_respond") {
                def.chattyRespond = toInt(value);
            } else if (key == "chat") {
                // A name that matches no set leaves -1, even if an earlier "chat" line had found
                // one. Of several sets with the same name the first is taken.
                def.chatSet = -1;
                for (std::size_t s = 0; s < chatSets.size(); ++s)
                    if (chatSets[s].name == value) {
                        def.chatSet = int(s);
                        break;
                    }
            }
        }
        definitions.push_back(std::move(def));
    }
    return definitions;
}

std::vector<ChatSet> loadChatSets(const std::string& path, Log& log) {
    TextFile file(path);
    if (!file.isOpen()) {
        log.printf("Unable to open chat file \"%s\"", path.c_str());
        return {};
    }
    return readChatSets(readLines(file));
}

std::vector<Response> loadResponses(const std::string& path, Log& log) {
    TextFile file(path);
    if (!file.isOpen()) {
        log.printf("Unable to open response file \"%s\"", path.c_str());
        return {};
    }
    return readResponses(readLines(file));
}

std::vector<BotDefinition> loadBotDefinitions(const std::string& path, const std::vector<ChatSet>& chatSets,
                                              Log& log) {
    TextFile file(path);
    if (!file.isOpen()) {
        log.printf("Unable to open bot file \"%s\"", path.c_str());
        return {};
    }
    return readBotDefinitions(readLines(file), chatSets);
}
