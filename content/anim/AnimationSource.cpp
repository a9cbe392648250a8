/*
 * Reads a text description of animations into a set, checking it on the way. Both public overloads
 * run the same readSource template, which goes through the file line by line: a header picks the
 * animation, speed and frame lines fill it, and closeSection checks it once the next header or the
 * end of the file is reached. The changes go to a copy, so the caller's set stays untouched unless
 * the whole file is accepted. The string what doubles as the failure flag: the step that fails
 * fills it and the loop stops.
 */
#include "content/anim/AnimationSource.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "game/platform/TextFile.h"

namespace {

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// A whole token as a finite float.
bool parseFloat(const std::string& token, float& out) {
    if (token.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtof(token.c_str(), &end);
    // The end check refuses trailing text such as "1.5x", errno catches values out of range, and
    // isfinite refuses "inf" and "nan", which strtof itself accepts.
    return errno == 0 && end == token.c_str() + token.size() && std::isfinite(out);
}

template <class Pose>
bool parsePose(std::istringstream& words, Pose& pose, std::string& what) {
    std::string token;
    std::size_t count = 0;
    while (words >> token) {
        if (count == pose.point.size()) {
            what = "more than " + std::to_string(pose.point.size()) + " points in a frame";
            return false;
        }
        // Only the first comma splits the token, so "1,2,3" leaves "2,3" for y, which parseFloat
        // refuses because it stops at the second comma.
        std::size_t comma = token.find(',');
        Vec2 p;
        if (comma == std::string::npos || !parseFloat(token.substr(0, comma), p.x) ||
            !parseFloat(token.substr(comma + 1), p.y)) {
            what = "point \"" + token + "\" is not x,y";
            return false;
        }
        pose.point[count++] = p;
    }
    if (count != pose.point.size()) {
        what =
            std::to_string(pose.point.size()) + " points expected in a frame, got " + std::to_string(count);
        return false;
    }
    return true;
}

template <class Pose>
bool readSource(const std::string& path, AnimationSet<Pose>& set, std::string& error) {
    TextFile file(path);
    if (!file.isOpen()) {
        error = path + ": cannot open";
        return false;
    }
    AnimationSet<Pose> out = set;
    bool seen[AnimationSet<Pose>::kSize] = {};
    int current = -1;
    bool haveSpeed = false;
    std::size_t frameCount = 0;
    int lineNumber = 0;
    std::string raw, what;

    // A finished section needs its speed and at least the two keyframes playback steps between.
    auto closeSection = [&]() {
        // No section is open before the first header, so there is nothing to check.
        if (current < 0) return true;
        if (!haveSpeed)
            what = "section [" + std::string(set.name(current)) + "] has no speed";
        else if (frameCount < 2)
            what = "section [" + std::string(set.name(current)) + "] needs two frames";
        else
            return true;
        return false;
    };

    while (file.readLine(raw)) {
        ++lineNumber;
        std::string line = trim(raw.substr(0, raw.find(';')));
        if (line.empty()) continue;
        if (line.front() == '[') {
            if (!closeSection()) break;
            std::string name = line.size() >= 2 && line.back() == ']' ? line.substr(1, line.size() - 2) : "";
            current = -1;
            // The seen flags stop an animation from being described twice, and "Unused" is refused
            // even where the set has a slot of that name.
            for (int i = 0; i < AnimationSet<Pose>::kSize; ++i)
                if (!seen[i] && name == set.name(i) && name != "Unused") {
                    current = i;
                    break;
                }
            if (current < 0) {
                what = "unknown or repeated section \"" + line + "\"";
                break;
            }
            seen[current] = true;
            haveSpeed = false;
            frameCount = 0;
            // A section replaces the keyframes the set had rather than adding to them. The old
            // speed can stay for now, as closeSection insists on a new one.
            out[current].frames.clear();
            continue;
        }
        if (current < 0) {
            what = "text before the first section";
            break;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "speed") {
            std::string value, extra;
            words >> value;
            if (!parseFloat(value, out[current].speed) || (words >> extra)) {
                what = "speed needs one number";
                break;
            }
            haveSpeed = true;
        } else if (key == "frame") {
            Pose pose;
            if (!parsePose(words, pose, what)) break;
            out[current].frames.push_back(pose);
            ++frameCount;
        } else {
            what = "unknown line \"" + line + "\"";
            break;
        }
    }
    // The last section has no header after it to trigger its check. An earlier error skips this
    // call, so the first one found is reported; an incomplete section is reported at the next
    // header's line, or at the last line of the file.
    if (what.empty()) closeSection();
    if (!what.empty()) {
        error = path + ":" + std::to_string(lineNumber) + ": " + what;
        return false;
    }
    set = out;
    return true;
}

}  // namespace

bool readAnimationSource(const std::string& path, LowerAnimationSet& set, std::string& error) {
    return readSource(path, set, error);
}

bool readAnimationSource(const std::string& path, UpperAnimationSet& set, std::string& error) {
    return readSource(path, set, error);
}
