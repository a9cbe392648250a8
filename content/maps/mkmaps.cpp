// Turns readable map sources into map files with the game's own writer.
//
// A source has one record a line; "#" starts a comment:
//   title TEXT...
//   platform LEFT TOP RIGHT BOTTOM [BOUNCEX BOUNCEY]
//   spawn X Y KIND            (0 anybody, 1 red, 2 blue)
//   item KIND X Y NAME        (0 ammo, 1 health, 2 armour, 3 weapon, 4 jetpack, 5/6 decoration)
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "game/world/GameMap.h"

namespace {

bool fail(const std::string& source, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), line, what);
    return false;
}

bool build(const std::string& source, const std::string& out) {
    std::ifstream in(source);
    if (!in) return fail(source, 0, "cannot read");
    GameMap map;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string record;
        if (!(words >> record)) continue;
        if (record == "title") {
            std::string title;
            std::getline(words >> std::ws, title);
            map.setMapTitle(title);
        } else if (record == "platform") {
            float l, t, r, b, bx = 0, by = 0;
            if (!(words >> l >> t >> r >> b)) return fail(source, number, "platform needs four numbers");
            words >> bx >> by;
            Platform& p = map.addPlatform(l, t, r, b);
            p.bounceX = bx;
            p.bounceY = by;
        } else if (record == "spawn") {
            SpawnPoint s;
            if (!(words >> s.x >> s.y >> s.kind)) return fail(source, number, "spawn needs x, y and a kind");
            map.spawnPoints().push_back(s);
        } else if (record == "item") {
            MapItem item;
            if (!(words >> item.kind >> item.x >> item.y >> item.name))
                return fail(source, number, "item needs a kind, x, y and a name");
            map.items().push_back(item);
        } else {
            return fail(source, number, "unknown record");
        }
    }
    map.recomputeBounds();
    std::FILE* file = std::fopen(out.c_str(), "wb");
    if (file == nullptr) return fail(out, 0, "cannot write");
    bool ok = map.writeMap(file);
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkmaps SOURCE.txt OUT.vtm\n");
        return 2;
    }
    return build(argv[1], argv[2]) ? 0 : 1;
}
