#pragma once

#include <string>
#include <utility>
#include <vector>

// One section of the weapon table: its name, the kind its "Template" selects and every entry as
// written. Keys and values are kept exactly (no trimming, case matters); a key given twice keeps
// its first place and its later value.
class WeaponDef final {
public:
    WeaponDef() = default;
    explicit WeaponDef(std::string sectionName) : sectionName_(std::move(sectionName)) {}

    const std::string& sectionName() const { return sectionName_; }
    int kind() const { return kind_; }
    // The text of a key, empty when the section lacks it.
    const std::string& value(const std::string& key) const;
    bool has(const std::string& key) const;
    // The value of "Name" and of "Sprite".
    const std::string& displayName() const { return value("Name"); }
    const std::string& spriteName() const { return value("Sprite"); }
    // Sets a key, replacing its value when it is there already.
    void set(const std::string& key, const std::string& value);
    // Sets the kind from the "Template" value, as a finished section does.
    void resolveKind();
    // The entries in the order they were first given.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    std::string sectionName_;
    int kind_ = 0;
    std::vector<std::pair<std::string, std::string>> entries_;
};
