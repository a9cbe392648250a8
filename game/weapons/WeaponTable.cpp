/*
 * Parses weapon table text into sections, looks them up and writes them back as text. load and
 * loadText differ in where the lines come from: each passes read a function that fetches the next
 * line, and read appends the finished sections to defs_ in the order met. Earlier sections are
 * kept, so an index from findWeaponDef stays valid after another load.
 */
#include "game/weapons/WeaponTable.h"

#include <cstring>

#include "game/platform/Log.h"
#include "game/platform/TextFile.h"
#include "game/weapons/WeaponKind.h"

int weaponKindOfTemplate(const char* templateName) {
    // The place in this list is the kind less one, so the order must match WeaponKind: "SR" at
    // index 3 gives 4, kScopedRifle. A new name also needs the loop bound raised.
    static constexpr const char* kTemplates[] = {"Platinum", "GL",     "M4",      "SR", "RL",
                                                 "SG",       "Flamer", "Blaster", "C4", "Sapper"};
    for (int i = 0; i < 10; ++i)
        if (std::strcmp(templateName, kTemplates[i]) == 0) return i + 1;
    return WeaponKind::kPlain;
}

namespace {

// value returns a reference, so a missing key needs a string that outlives the call.
const std::string kEmpty;

}  // namespace

const std::string& WeaponDef::value(const std::string& key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return entry.second;
    return kEmpty;
}

bool WeaponDef::has(const std::string& key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return true;
    return false;
}

void WeaponDef::set(const std::string& key, const std::string& value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    // Growing the vector may move its strings, so a reference obtained from value must not be kept
    // across a call of set.
    entries_.emplace_back(key, value);
}

void WeaponDef::resolveKind() {
    kind_ = weaponKindOfTemplate(value("Template").c_str());
}

bool WeaponTable::load(const std::string& path, Log& log) {
    TextFile file(path);
    if (!file.isOpen()) {
        log.printf("Unable to load weapon file \"%s\"", path.c_str());
        return false;
    }
    log.printf("Loading weapons from \"%s\"...", path.c_str());
    read([&file](std::string& line) { return file.readLine(line); }, log);
    return true;
}

void WeaponTable::loadText(std::string_view text, const std::string& path, Log& log) {
    log.printf("Loading weapons from \"%s\"...", path.c_str());
    // The same lines a file gives: at most 254 characters, the break and a CR before it dropped.
    std::size_t at = 0;
    read(
        [&](std::string& line) {
            line.clear();
            if (at >= text.size()) return false;
            // An overlong line is cut, not lost: 300 characters come out as a line of 254 and then
            // one of 46.
            while (at < text.size() && text[at] != '\n' && line.size() < TextFile::kMaxLine)
                line += text[at++];
            if (at < text.size() && text[at] == '\n') ++at;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        },
        log);
}

void WeaponTable::read(const LineSource& nextLine, Log& log) {
    std::string line;
    while (nextLine(line)) {
        // Text between sections is skipped. The last character of a header is dropped without
        // being looked at, so "[M4]" gives M4.
        if (line.empty() || line[0] != '[') continue;
        // A one-character line "[" names the empty section.
        WeaponDef def(line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string());
        log.printf("Loading %s...", def.sectionName().c_str());
        // Takes lines from the same source as the outer loop, which therefore resumes after
        // "[End]". If the text runs out first, the section is stored with what it has.
        while (nextLine(line)) {
            if (line == "[End]") break;
            std::size_t first = line.find('=');
            if (first == std::string::npos) {
                def.set(line, "");
                continue;
            }
            std::size_t second = line.find('=', first + 1);
            // A value stops at a second '=': "Name=A=B" has them at 4 and 6, so the length is 1
            // and A is stored.
            std::size_t length = second == std::string::npos ? std::string::npos : second - first - 1;
            def.set(line.substr(0, first), line.substr(first + 1, length));
        }
        // The "Template" line may stand anywhere in the section, so the kind is settled once all
        // entries are in.
        def.resolveKind();
        defs_.push_back(std::move(def));
    }
}

int WeaponTable::findWeaponDef(const std::string& name) const {
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].sectionName() == name) return int(i);
    return -1;
}

const WeaponDef* WeaponTable::weaponDefAt(int index) const {
    // The -1 of a failed findWeaponDef ends up here as nullptr, so the two calls can be chained.
    // The pointer leads into defs_, and loading more sections may move them.
    if (index < 0 || index >= int(defs_.size())) return nullptr;
    return &defs_[std::size_t(index)];
}

std::string WeaponTable::write() const {
    std::string out;
    for (const WeaponDef& def : defs_) {
        out += "[" + def.sectionName() + "]\n";
        // A key that was read without '=' gains one here and reads back as the same empty entry.
        for (const auto& [key, value] : def.entries()) out += key + "=" + value + "\n";
        out += "[End]\n";
    }
    return out;
}
