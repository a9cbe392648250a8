/*
 * Turns the words after the program name into a CommandLine. parse() goes through them from left
 * to right, and an option that needs a value also takes the word after it. A bad value doesn't
 * stop the reading: it adds a message to errors and the rest is still read, so the caller has to
 * look at errors before using the result. The renderer and colour depth switches are searched for
 * in the whole line beforehand.
 */
#include "game/shell/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/net/NetAddress.h"
#include "game/net/NetProtocol.h"

namespace {

bool contains(const std::vector<std::string>& words, const std::string& needle) {
    // These switches count anywhere on the command line, also inside a longer word.
    for (const std::string& w : words)
        if (w.find(needle) != std::string::npos) return true;
    return false;
}

// The whole text has to be the number: "12x" fails because the reading stops before the end, and a
// value too large for T fails with an error code. from_chars skips no blanks and takes no leading
// plus sign.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// The console lines of an --exec value: split at ";", blanks around each line dropped.
void addExecLines(const std::string& value, std::vector<std::string>& out) {
    std::size_t start = 0;
    // Reaching value.size() is still allowed, so a ";" at the end yields one empty piece, which is
    // dropped below.
    while (start <= value.size()) {
        std::size_t end = value.find(';', start);
        // Without this the start of the next round would be npos + 1, which wraps to 0, and the
        // loop would never end.
        if (end == std::string::npos) end = value.size();
        std::string line = value.substr(start, end - start);
        // A piece of nothing but blanks has no first character to find and adds no line: "a ; ; b"
        // gives "a" and "b".
        std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos)
            out.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
        start = end + 1;
    }
}

}  // namespace

// With the map "arena" and no other option this gives "map", "arena", "6", "ffa".
std::vector<std::string> CommandLine::mapCommandWords() const {
    if (map.empty()) return {};
    return {"map", map, std::to_string(players), team ? "team" : "ffa"};
}

CommandLine CommandLine::parse(const std::vector<std::string>& words) {
    CommandLine line;
    line.direct3d = contains(words, "-d3d") && !contains(words, "-ogl");
    line.colourDepth = contains(words, "-32") ? 32 : 16;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Takes the next word as the option's value and moves i past it, so the loop doesn't read
        // it as an option. The word is taken even when it starts with a dash, which is how "--seed
        // -5" gets its own message. At the end of the line it reports the error itself and leaves
        // out as it was.
        auto value = [&](std::string& out) {
            if (i + 1 >= words.size()) {
                line.errors.push_back(w + " needs a value");
                return false;
            }
            out = words[++i];
            return true;
        };
        std::string v;
        if (w == "--windowed") {
            line.windowed = true;
        } else if (w == "--headless") {
            line.headless = true;
        } else if (w == "--help" || w == "-h") {
            line.help = true;
        } else if (w == "--version") {
            line.version = true;
        } else if (w == "--frames") {
            // A refused value leaves the option at its default.
            std::int64_t frames = 0;
            // When the value is missing, v stays empty and the second branch is skipped too, so
            // that case gets just the message from value().
            if (value(v) && (!parseNumber(v, frames) || frames < 0))
                line.errors.push_back("--frames takes a whole number of frames");
            else if (!v.empty())
                line.frames = frames;
        } else if (w == "--fixed-step") {
            if (value(v)) {
                // Steps far outside this range make no sense as a frame and overflow the clock.
                bool ok = true;
                std::vector<float> steps;
                // Reads "1,2" as two pieces: the first ends at 1, the second starts at 2 and ends
                // at 3, and start = 4 ends the loop. An empty piece, as in "1,,2" or after a comma
                // at the end, is no number and refuses the whole list.
                for (std::size_t start = 0; ok && start <= v.size();) {
                    std::size_t end = std::min(v.find(',', start), v.size());
                    float step = 0;
                    // A NaN fails the range comparisons and is refused with the rest. The size is
                    // checked before the step is added, so a list holds at most 1000 lengths.
                    ok = parseNumber(v.substr(start, end - start), step) && step >= kMinFixedStep &&
                         step <= kMaxFixedStep && steps.size() < 1000;
                    steps.push_back(step);
                    start = end + 1;
                }
                // The loop runs at least once, even for an empty value, so an accepted list has a
                // first element.
                if (ok) {
                    line.fixedStep = steps.front();
                    line.fixedStepCycle = steps;
                } else {
                    line.errors.push_back("--fixed-step takes a number of ticks from 0.001 to 1000");
                }
            }
        } else if (w == "--seed") {
            std::uint32_t seed = 0;
            if (value(v)) {
                // Parsing into an unsigned type refuses a minus sign instead of wrapping the
                // number round, and 4294967296 fails as too large.
                if (parseNumber(v, seed))
                    line.seed = seed;
                else if (!v.empty() && v[0] == '-')
                    line.errors.push_back(
                        "--seed takes a whole number from 0 to 4294967295, not a negative one");
                else
                    line.errors.push_back("--seed takes a whole number from 0 to 4294967295");
            }
        } else if (w == "--input-script") {
            // Given twice, an option like this keeps its last value, while --exec adds its lines
            // to the earlier ones.
            value(line.inputScript);
        } else if (w == "--exec") {
            if (value(v)) addExecLines(v, line.exec);
        } else if (w == "--map") {
            value(line.map);
        } else if (w == "--players") {
            int players = 0;
            if (value(v) && (!parseNumber(v, players) || players < 1 || players > 128))
                line.errors.push_back("--players takes a number from 1 to 128");
            else if (!v.empty())
                line.players = players;
        } else if (w == "--team") {
            line.team = true;
        } else if (w == "--report") {
            value(line.report);
        } else if (w == "--replay") {
            value(line.replay);
        } else if (w == "--record") {
            value(line.record);
        } else if (w == "--host") {
            // Set before the port is looked at, so a refused port leaves the default in place next
            // to its error.
            line.host = NetProtocol::kDefaultPort;
            // The port is optional: a following word that is no option is it.
            if (i + 1 < words.size() && !words[i + 1].empty() && words[i + 1][0] != '-') {
                // The word is used up whether or not it is a port, so it gives at most this one
                // error.
                std::optional<std::uint16_t> port = NetAddress::parsePort(words[++i]);
                if (port)
                    line.host = *port;
                else
                    line.errors.push_back("--host takes a port from 0 to 65535");
            }
        } else if (w == "--connect") {
            if (value(v)) {
                // The parse is only a check here; the text itself is kept as it was typed.
                if (NetAddress::parse(v, NetProtocol::kDefaultPort))
                    line.connect = v;
                else
                    line.errors.push_back("--connect takes ADDRESS or ADDRESS:PORT");
            }
        } else if (w == "--name") {
            if (value(v)) {
                bool printable = !v.empty() && v.size() <= NetProtocol::kMaxNameLength;
                // One byte outside the range from blank to tilde refuses the whole name, so
                // accented letters in UTF-8 don't pass.
                for (unsigned char c : v) printable = printable && c >= 0x20 && c <= 0x7e;
                if (printable)
                    line.name = v;
                else
                    line.errors.push_back("--name takes 1 to " + std::to_string(NetProtocol::kMaxNameLength) +
                                          " printable characters");
            }
        } else if (w == "--net-loss") {
            int percent = 0;
            // Both ends count: 0 drops nothing and 100 drops every datagram received.
            if (value(v) && (!parseNumber(v, percent) || percent < 0 || percent > 100))
                line.errors.push_back("--net-loss takes a percentage from 0 to 100");
            else if (!v.empty())
                line.netLoss = percent;
        } else if (w == "-d3d" || w == "-ogl" || w == "-32") {
            // read above
        } else if (w.size() > 1 && w[0] == '-') {
            // Of the single-dash switches only -ogl, -d3d, -32 and -h exist.
            line.errors.push_back("unknown option " + w);
        }
    }
    // Words without a leading dash that no option took, and a lone "-", are passed over without an
    // error.
    return line;
}

// The text repeats limits and defaults that live elsewhere, such as 1 to 128 players, the default
// of 6 and the port, so a change to one of them has to be made here too.
const char* commandLineHelp() {
    return "Usage: vantors2 [options]\n"
           "  -ogl, -d3d            renderer back-end (OpenGL unless -d3d is given without -ogl)\n"
           "  -32                   32-bit colour instead of 16\n"
           "  --windowed            a resizable window instead of full screen\n"
           "  --headless            no window, no audio device, no keyboard; nothing is drawn\n"
           "  --frames N            quit after N frames\n"
           "  --fixed-step T        every frame lasts T ticks of 1/80 s (repeatable runs); T1,T2,...\n"
           "                        makes the frames cycle through these lengths\n"
           "  --seed N              seed of the shared random generator\n"
           "  --input-script FILE   key events by frame number\n"
           "  --exec \"CMD; CMD\"     console lines run after the first frame, as if typed\n"
           "  --map NAME            start a match on Data/Maps/NAME.vtm at once (\"map NAME N team\")\n"
           "  --players N           soldiers in that match, 1 to 128 (default 6)\n"
           "  --team                make it a team match\n"
           "  --report FILE         write a JSON report of the match at exit\n"
           "  --replay FILE         play a recorded match back (keys 1, 2, 4: speed; Escape: stop)\n"
           "  --record FILE         record matches to FILE instead of Demos/last.vtd and Demos/DemoN.vtd\n"
           "  --host [PORT]         host the match --map starts for others to join (port 23073 by default)\n"
           "  --connect ADDR[:PORT] join the match of a host\n"
           "  --name NAME           the player name for this run\n"
           "  --net-loss PERCENT    drop that share of the datagrams received (for tests)\n"
           "  --version             the program's version\n"
           "  --help                this text\n";
}
