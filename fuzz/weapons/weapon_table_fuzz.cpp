// Feeds arbitrary text to the weapon table reader and reads every entry's numbers. Whatever it
// reads must write back to a table that reads the same, as long as no line reaches the length
// the reader cuts at and no line ends in a carriage return (which the reader takes for part of
// the line break).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/platform/Log.h"
#include "game/platform/TextFile.h"
#include "game/weapons/WeaponTable.h"
#include "game/weapons/WeaponValues.h"

namespace {

class NullLog final : public Log {
protected:
    void writeLine(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    NullLog log;
    WeaponTable table;
    table.loadText(text, "fuzz.wtb", log);
    for (int i = -1; i <= table.size(); ++i) {
        const WeaponDef* def = table.weaponDefAt(i);
        if (def == nullptr) continue;
        if (table.findWeaponDef(def->sectionName()) > i) std::abort();
        (void)def->displayName();
        (void)def->value("Template");
        // Every entry read as the weapons read their numbers: none may come out as NaN or an
        // infinity, which would reach the soldiers' health.
        for (const auto& [key, value] : def->entries()) {
            float a = 0, b = 0, c = 0;
            weaponvalues::readFloatPair(value, a, b);
            weaponvalues::readFloat(value, c);
            if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) std::abort();
            int i1 = 0, i2 = 0;
            weaponvalues::readIntPair(value, i1, i2);
            weaponvalues::readInt(value, i1);
        }
    }
    std::string written = table.write();
    bool shortLines = true;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= written.size(); ++at) {
        if (at == written.size() || written[at] == '\n') {
            if (at - start >= TextFile::kMaxLine) shortLines = false;
            start = at + 1;
        }
    }
    for (std::size_t at = 0; at + 1 < written.size(); ++at)
        if (written[at] == '\r' && written[at + 1] == '\n') shortLines = false;
    if (!shortLines) return 0;
    WeaponTable again;
    again.loadText(written, "fuzz.wtb", log);
    if (again.size() != table.size()) std::abort();
    for (int i = 0; i < table.size(); ++i) {
        const WeaponDef& a = table.defs()[std::size_t(i)];
        const WeaponDef& b = again.defs()[std::size_t(i)];
        if (a.sectionName() != b.sectionName() || a.kind() != b.kind() || a.entries() != b.entries())
            std::abort();
    }
    return 0;
}
