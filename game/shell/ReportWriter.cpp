/*
 * Builds the match report as JSON text by hand and writes it to a file. reportJson appends the
 * fields in a fixed order through small helpers that quote strings and print floats, and
 * consoleJson adds the last member in both the match and the no-match form. writeReport makes the
 * whole text first and opens the file afterwards.
 */
#include "game/shell/ReportWriter.h"

#include <cmath>
#include <cstdio>

namespace {

// Names come from players and bot files: every character that JSON cannot hold as it is gets
// escaped, so the report always parses.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned, bytes from 0x80 up compare as large numbers; a signed char would be
    // negative and print more than four hex digits.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string number(float value) {
    // JSON has no way to write infinity or NaN as a number.
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", double(value));
    return buffer;
}

// Nine digits give a float back to the bit.
std::string exactNumber(float value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", double(value));
    return buffer;
}

std::string consoleJson(const std::vector<std::string>& lines) {
    std::string out = "  \"console\": [";
    // The comma goes before each line but the first, so none is left at the end, which JSON
    // forbids.
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? ",\n    " : "\n    ") + quoted(lines[i]);
    return out + (lines.empty() ? "]\n" : "\n  ]\n");
}

}  // namespace

std::string reportJson(const std::optional<MatchReport>& report,
                       const std::vector<std::string>& consoleLines) {
    if (!report) return "{\n  \"match\": false,\n" + consoleJson(consoleLines) + "}\n";
    const MatchReport& r = *report;
    std::string out = "{\n  \"match\": true,\n";
    out += "  \"frames\": " + std::to_string(r.frames) + ",\n";
    out += "  \"averageFrameStep\": " + number(r.averageFrameStep) + ",\n";
    out += "  \"map\": " + quoted(r.map) + ",\n";
    out += "  \"gameType\": " + std::to_string(r.gameType) + ",\n";
    out += "  \"soldiers\": [";
    for (std::size_t i = 0; i < r.soldiers.size(); ++i) {
        const SoldierReport& s = r.soldiers[i];
        out += i ? ",\n    " : "\n    ";
        out += "{\"playerIndex\": " + std::to_string(s.playerIndex) + ", \"name\": " + quoted(s.name) +
               ", \"team\": " + std::to_string(s.team) + ", \"score\": " + std::to_string(s.score) +
               ", \"deaths\": " + std::to_string(s.deaths) + ", \"alive\": " + (s.alive ? "true" : "false") +
               ", \"kills\": " + std::to_string(s.kills) + ", \"deathsByCause\": {";
        // The names follow the order of deathsByCause and must be at least as many as its entries,
        // or the loop reads past them.
        static constexpr const char* kCauses[] = {"shot", "explosion", "fire", "fall", "jetpack", "bleeding"};
        for (std::size_t c = 0; c < s.deathsByCause.size(); ++c)
            out +=
                std::string(c ? ", " : "") + "\"" + kCauses[c] + "\": " + std::to_string(s.deathsByCause[c]);
        // The position keeps every bit of its floats, the distance only six digits.
        out += "}, \"definition\": " + quoted(s.definition) + ", \"distance\": " + number(float(s.distance)) +
               ", \"x\": " + exactNumber(s.x) + ", \"y\": " + exactNumber(s.y) +
               ", \"peer\": " + std::to_string(s.peer) + "}";
    }
    out += r.soldiers.empty() ? "],\n" : "\n  ],\n";
    out += "  \"teamScores\": {\"red\": " + std::to_string(r.redScore) +
           ", \"blue\": " + std::to_string(r.blueScore) + "},\n";
    // The std::string is needed because two character pointers cannot be added.
    out += std::string("  \"endScreenReached\": ") + (r.endScreenReached ? "true" : "false") + ",\n";
    out += "  \"maxWorldObjects\": " + std::to_string(r.maxWorldObjects) + ",\n";
    const NetworkReport& n = r.network;
    out += "  \"network\": {\"role\": " + quoted(n.role) + ", \"peers\": " + std::to_string(n.peers) +
           ", \"desyncs\": " + std::to_string(n.desyncs) +
           ", \"framesBehindMax\": " + std::to_string(n.framesBehindMax) + "},\n";
    return out + consoleJson(consoleLines) + "}\n";
}

bool writeReport(const std::string& path, const std::optional<MatchReport>& report,
                 const std::vector<std::string>& consoleLines) {
    std::string text = reportJson(report, consoleLines);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose runs first so that the file is closed after a short write too, and its result counts
    // because buffered text may fail to reach the disk only then.
    return std::fclose(file) == 0 && ok;
}
