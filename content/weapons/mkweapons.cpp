// Writes the weapon table from its readable source: the source is read with the game's own
// reader (so comments and blank lines between sections fall away), every section must give
// every key its kind reads, and the table is written in the form both the game and the map
// editor read.
#include <cstdio>
#include <string>
#include <string_view>

#include "game/platform/Log.h"
#include "game/weapons/WeaponKeys.h"
#include "game/weapons/WeaponTable.h"

namespace {

class QuietLog final : public Log {
protected:
    void writeLine(std::string_view) override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkweapons SOURCE.txt TABLE.wtb\n");
        return 2;
    }
    QuietLog log;
    WeaponTable table;
    if (!table.load(argv[1], log)) {
        std::fprintf(stderr, "mkweapons: cannot read %s\n", argv[1]);
        return 1;
    }
    bool complete = true;
    for (const WeaponDef& def : table.defs()) {
        for (const std::string& key : missingWeaponKeys(def)) {
            std::fprintf(stderr, "%s: section [%s] lacks \"%s\"\n", argv[1], def.sectionName().c_str(),
                         key.c_str());
            complete = false;
        }
    }
    if (!complete || table.empty()) return 1;
    std::string text = table.write();
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "mkweapons: cannot write %s\n", argv[2]);
        return 1;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fclose(out) == 0 && ok;
    return ok ? 0 : 1;
}
