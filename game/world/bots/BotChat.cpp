/*
 * Hands bots their definitions and carries chat lines from an event or timer to the screen. A line
 * goes from eventLine through say into the soldier's own queue, where it waits until chatTimers
 * finds the speak timer run out and calls speakQueued. Speaking offers the text to the other
 * soldiers through respond, which may pick a reply with selectResponse and queue it the same way,
 * so one line can set off a chain. The responses and their wait times are shared by the bots,
 * while queue and timers belong to each soldier.
 */
#include "game/world/bots/BotChat.h"

#include <algorithm>
#include <cctype>

#include "game/platform/Random.h"
#include "game/soldier/Soldier.h"
#include "game/world/GameWorld.h"
#include "game/world/bots/BotFiles.h"

namespace {

// Replaces the first occurrence of the token, if any.
void replaceFirst(std::string& text, const std::string& token, const std::string& with) {
    std::size_t at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), with);
}

std::string lowerCased(std::string text) {
    // The cast matters: std::tolower is undefined for a negative char, which a letter outside
    // ASCII can be.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void BotChat::load(Log& log, const std::function<std::string(const std::string&)>& fileFor) {
    auto file = [&](const char* path) { return fileFor ? fileFor(path) : std::string(path); };
    std::vector<ChatSet> sets = loadChatSets(file("Data/BotFiles/Chat.cfg"), log);
    std::vector<Response> responses = loadResponses(file("Data/BotFiles/Response.cfg"), log);
    // Has to run before setData moves the sets away, since the definitions refer to their chat set
    // by its index in this list.
    std::vector<BotDefinition> definitions = loadBotDefinitions(file("Data/BotFiles/Bots.cfg"), sets, log);
    setData(std::move(sets), std::move(responses), std::move(definitions));
}

void BotChat::setData(std::vector<ChatSet> chatSets, std::vector<Response> responses,
                      std::vector<BotDefinition> definitions) {
    chatSets_ = std::move(chatSets);
    responses_ = std::move(responses);
    definitions_ = std::move(definitions);
    // The rotation is built for the new count because assignDefinition uses the index it hands out
    // without an upper bound check.
    rotation_.build(int(definitions_.size()));
}

const BotDefinition& BotChat::definition(int index) const {
    // Static, so the returned reference stays valid after the call.
    static const BotDefinition kDefault;
    if (index < 0 || index >= int(definitions_.size())) return kDefault;
    return definitions_[std::size_t(index)];
}

void BotChat::assignDefinition(Soldier& soldier) {
    int d = rotation_.next();
    if (d < 0) return;
    const BotDefinition& def = definitions_[std::size_t(d)];
    soldier.botDefinitionIndex = d;
    soldier.nicknames = def.nicknames;
    // Read after next: generation 0 gives "Bob", generation 2 gives "Bob_2", which keeps bots
    // sharing a definition apart by name.
    soldier.name =
        rotation_.generation() < 1 ? def.name : def.name + "_" + std::to_string(rotation_.generation());
}

void BotChat::eventLine(GameWorld& world, Soldier& soldier, int section) {
    if (!world.botChat() || !soldier.botChats(world) || section < 0 || section >= kChatSectionCount) return;
    const BotDefinition& def = definition(soldier.botDefinitionIndex);
    // The roll is 0 to 99 and passes when it is not above the chance, so 30 speaks on 0 to 30.
    // Misc lines skip it because chatTimers has already rolled for them.
    if (section != kChatMisc && def.chattyEvent < randomInt() % 100) return;
    if (def.chatSet < 0 || def.chatSet >= int(chatSets_.size())) return;
    const std::vector<std::string>& lines = chatSets_[std::size_t(def.chatSet)].lines[std::size_t(section)];
    if (lines.empty()) return;
    std::string line = lines[std::size_t(gRandom.choice(int(lines.size())))];

    // The random pick may be the speaker itself, recognised by an equal display name; a line that
    // needs #random# is then dropped rather than spoken with the bare token.
    const Soldier& other = world.soldier(gRandom.choice(world.soldierCount()));
    if (other.displayName(world) != soldier.displayName(world))
        replaceFirst(line, "#random#", other.chatName(world));
    else if (line.find("#random#") != std::string::npos)
        return;
    if (soldier.killerIndex >= 0 && soldier.killerIndex < world.soldierCount()) {
        const Soldier& killer = world.soldier(soldier.killerIndex);
        replaceFirst(line, "#killer#", killer.chatName(world));
        if (const Weapon* weapon = killer.currentWeaponPtr())
            replaceFirst(line, "#killerweap#", weapon->sectionName);
    }
    if (soldier.lastVictimIndex >= 0 && soldier.lastVictimIndex < world.soldierCount())
        replaceFirst(line, "#killed#", world.soldier(soldier.lastVictimIndex).chatName(world));
    say(world, soldier, line);
}

void BotChat::say(const GameWorld& world, Soldier& soldier, const std::string& text) {
    if (!world.botChat()) return;
    std::string line = randomInt() % 2 == 1 ? lowerCased(text) : text;
    // The queue holds at most one line from here: while one is waiting, a new one is discarded.
    if (soldier.chatQueue.empty()) soldier.chatQueue.push_back(std::move(line));
}

void BotChat::speakQueued(GameWorld& world, Soldier& soldier) {
    if (soldier.chatQueue.empty()) return;
    const std::string line = soldier.chatQueue.front();
    const std::string shown = soldier.displayName(world) + ": " + line;
    world.services().printToConsole("%s", shown.c_str());
    world.addMessage(shown);
    for (int i = 0; i < world.soldierCount(); ++i)
        if (i != soldier.playerIndex) respond(world, world.soldier(i), line, soldier);
    // Removed after the replies, which work on the copy taken above.
    soldier.chatQueue.erase(soldier.chatQueue.begin());
}

void BotChat::respond(GameWorld& world, Soldier& listener, const std::string& text, const Soldier& speaker) {
    if (!world.botChat() || !listener.botChats(world)) return;
    if (speaker.displayName(world) == listener.displayName(world)) return;
    if (definition(listener.botDefinitionIndex).chattyRespond < randomInt() % 100) return;
    // Choosing a response starts its wait even if say then discards the reply because the listener
    // already has a line queued.
    std::string reply = selectResponse(text);
    const Soldier& other = world.soldier(gRandom.choice(world.soldierCount()));
    if (other.displayName(world) != listener.displayName(world))
        replaceFirst(reply, "#random#", other.chatName(world));
    replaceFirst(reply, "#from#", speaker.displayName(world));
    if (reply != "#none#") say(world, listener, reply);
}

std::vector<std::string> BotChat::normalisedWords(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if (c == '-')
            plain += ' ';
        else if (c != '.' && c != '!' && c != '?' && c != ',')
            plain += char(std::tolower(static_cast<unsigned char>(c)));
    }
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < plain.size()) {
        std::size_t end = plain.find(' ', at);
        if (end == std::string::npos) end = plain.size();
        // Two blanks in a row give an empty piece, which is skipped: "Hi - Bob!" becomes "hi",
        // "bob".
        if (end > at) words.push_back(plain.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::string BotChat::selectResponse(const std::string& text) {
    const std::vector<std::string> words = normalisedWords(text);
    std::vector<Response*> candidates;
    for (Response& response : responses_) {
        if (response.waitTime > 0) continue;
        bool matches =
            std::any_of(response.keywords.begin(), response.keywords.end(), [&](const std::string& k) {
                // This keyword fits every text with at least one word; the others must equal a
                // whole lower-cased word, so "hi" matches "Hi!" but not "this".
                if (k == "#random#") return !words.empty();
                return std::find(words.begin(), words.end(), k) != words.end();
            });
        if (matches) candidates.push_back(&response);
    }
    if (candidates.empty()) return "#none#";
    Response& chosen = *candidates[std::size_t(gRandom.choice(int(candidates.size())))];
    // From now on the response is passed over for every bot until tickResponses has counted the
    // wait down to 0.
    chosen.waitTime = kResponseWait;
    if (chosen.lines.empty()) return "#none#";
    return chosen.lines[std::size_t(gRandom.choice(int(chosen.lines.size())))];
}

void BotChat::chatTimers(GameWorld& world, Soldier& soldier, float dt) {
    if (!world.botChat()) return;
    soldier.chatMiscTimer -= dt;
    if (soldier.chatMiscTimer < 0) {
        // The timer restarts below whether or not this roll succeeds, so a quiet bot waits a full
        // period for its next chance.
        if (definition(soldier.botDefinitionIndex).chattyMisc >= randomInt() % 100)
            eventLine(world, soldier, kChatMisc);
        soldier.chatMiscTimer = random(1000, 2000);
    }
    soldier.chatSpeakTimer -= dt;
    if (soldier.chatSpeakTimer < 0) {
        // The timer also runs while nothing is queued, so a new line waits for whatever is left of
        // it, not for a full period.
        soldier.chatSpeakTimer = random(4, 10);
        if (!soldier.chatQueue.empty()) speakQueued(world, soldier);
    }
}

// Meant for one call per frame, not one per soldier: the waits are shared, and eight calls a frame
// would use up the 500 eight times as fast.
void BotChat::tickResponses(float dt) {
    for (Response& response : responses_) response.waitTime = std::max(0.0f, response.waitTime - dt);
}
