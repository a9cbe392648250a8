/*
 * Fills the map record by record as lines are read, then works out its bounds once at the end. The
 * first fault ends the reading through fail, which builds the message and returns the false that
 * the caller passes on. Records before the bad line stay in the map, so a map is complete only
 * after true.
 */
#include "content/maps/MapSource.h"

#include <sstream>

namespace {

// Sources are small hand-written files; this many records is far beyond any of them.
constexpr int kMaxRecords = 100000;

bool fail(std::string& error, int line, const char* what) {
    error = std::to_string(line) + ": " + what;
    return false;
}

}  // namespace

bool readMapSource(std::istream& in, GameMap& map, std::string& error) {
    std::string line;
    int records = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        // Cutting here, before any parsing, means a title cannot contain "#" either.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string record;
        // Blank lines do not count as records, but number still advances, so faults name the true
        // line.
        if (!(words >> record)) continue;
        if (++records > kMaxRecords) return fail(error, number, "too many records");
        if (record == "title") {
            std::string title;
            std::getline(words >> std::ws, title);
            map.setMapTitle(title);
        } else if (record == "platform") {
            float l, t, r, b, bx = 0, by = 0;
            if (!(words >> l >> t >> r >> b)) return fail(error, number, "platform needs four numbers");
            // Left unchecked because the bounce is optional: four numbers alone leave both values
            // at 0.
            words >> bx >> by;
            Platform& p = map.addPlatform(l, t, r, b);
            p.bounceX = bx;
            p.bounceY = by;
        } else if (record == "spawn") {
            SpawnPoint s;
            if (!(words >> s.x >> s.y >> s.kind)) return fail(error, number, "spawn needs x, y and a kind");
            map.spawnPoints().push_back(s);
        } else if (record == "item") {
            MapItem item;
            if (!(words >> item.kind >> item.x >> item.y >> item.name))
                return fail(error, number, "item needs a kind, x, y and a name");
            map.items().push_back(item);
        } else {
            return fail(error, number, "unknown record");
        }
    }
    map.recomputeBounds();
    return true;
}
