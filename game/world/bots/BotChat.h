#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/world/bots/BotDefinition.h"
#include "game/world/bots/BotRotation.h"
#include "game/world/bots/ChatSet.h"
#include "game/world/bots/Response.h"

class GameWorld;
class Log;
class Soldier;

// The bots' personalities and their chatter: the definitions, chat sets and responses of the
// bot files, the rotation that hands definitions out, and the operations that make bots talk.
// Everything that speaks does nothing while the world's bot chat is off, and the human (player
// 0) never speaks on its own. Chat text is shown as it stands, never used as a format.
class BotChat final {
public:
    static constexpr float kResponseWait = 500;

    // Reads "Data/BotFiles/Chat.cfg", then "Response.cfg", then "Bots.cfg" (bot definitions
    // name their chat set) and builds the rotation.
    // fileFor, when given, names the file to read for each of the three paths.
    void load(Log& log, const std::function<std::string(const std::string&)>& fileFor = {});
    // The same from data read beforehand.
    void setData(std::vector<ChatSet> chatSets, std::vector<Response> responses,
                 std::vector<BotDefinition> definitions);

    // The definition at an index; a default one (named "Bot", no chat set) when the index is
    // out of range, so that bots without definitions still run.
    const BotDefinition& definition(int index) const;
    const std::vector<BotDefinition>& definitions() const { return definitions_; }
    const std::vector<ChatSet>& chatSets() const { return chatSets_; }
    const std::vector<Response>& responses() const { return responses_; }
    const BotRotation& rotation() const { return rotation_; }

    // Gives the soldier the next definition of the rotation and its name ("%s_%d" with the
    // generation once the rotation has wrapped); with no definitions the soldier keeps its own.
    void assignDefinition(Soldier& soldier);
    // A line for an event (kill, death, suicide, hello: with the chance chatty event) or a misc
    // line, with its tokens replaced, queued by say.
    void eventLine(GameWorld& world, Soldier& soldier, int section);
    // Queues the text (lower-cased with probability one half) when nothing is queued yet.
    void say(const GameWorld& world, Soldier& soldier, const std::string& text);
    // Prints the queued line, shows it in the message lines, lets every other soldier respond
    // and removes it from the queue.
    void speakQueued(GameWorld& world, Soldier& soldier);
    void respond(GameWorld& world, Soldier& listener, const std::string& text, const Soldier& speaker);
    // A line of a response whose keyword is a word of the text, "#none#" when none is free.
    std::string selectResponse(const std::string& text);
    // The misc and speak timers of one soldier's frame.
    void chatTimers(GameWorld& world, Soldier& soldier, float dt);
    // Lowers every response's wait time by dt, floored at 0.
    void tickResponses(float dt);

    // The text as responses see it: "-" becomes a blank, ".", "!", "?" and "," go, the rest is
    // lower-cased; then split at blanks.
    static std::vector<std::string> normalisedWords(const std::string& text);

private:
    std::vector<BotDefinition> definitions_;
    std::vector<ChatSet> chatSets_;
    std::vector<Response> responses_;
    BotRotation rotation_;
};
