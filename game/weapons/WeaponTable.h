#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/weapons/WeaponDef.h"

class Log;

// The weapon table: one definition per section of a weapon file, in file order.
//
// The file is text, read line by line (at most 254 characters; a longer line goes on as the
// next line). Between sections only lines starting with "[" count: such a line opens a section
// named by the line without its first and last character. Every following line up to one that
// is exactly "[End]" (or the end of the file) is an entry: the key is the text before the first
// "=", the value the text between the first and the second "=", the whole line the key when it
// has no "=". Nothing is trimmed.
class WeaponTable final {
public:
    // Gives the next line without its line break; false at the end.
    using LineSource = std::function<bool(std::string& line)>;

    // Appends the sections of the file, with the log lines "Loading weapons from ..." and
    // "Loading NAME..."; a file that does not open logs "Unable to load weapon file ..." and adds
    // nothing. False only then.
    bool load(const std::string& path, Log& log);
    // The same from text in memory, logged under the given path.
    void loadText(std::string_view text, const std::string& path, Log& log);
    void read(const LineSource& nextLine, Log& log);

    // Index of the first section of that exact name, or -1.
    int findWeaponDef(const std::string& name) const;
    // The section at an index; null for -1 and for every index outside the table.
    const WeaponDef* weaponDefAt(int index) const;
    int size() const { return int(defs_.size()); }
    bool empty() const { return defs_.empty(); }
    const std::vector<WeaponDef>& defs() const { return defs_; }
    void add(WeaponDef def) { defs_.push_back(std::move(def)); }

    // The table as a file both the game and the map editor read: every section as its name in
    // brackets, its entries as key=value, closed by "[End]".
    std::string write() const;

private:
    std::vector<WeaponDef> defs_;
};
