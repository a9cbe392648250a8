#pragma once

#include <istream>
#include <string>

#include "game/world/GameMap.h"

// Reads a readable map source into a map, one record a line ("#" starts a comment):
//   title TEXT...
//   platform LEFT TOP RIGHT BOTTOM [BOUNCEX BOUNCEY]
//   spawn X Y KIND            (0 anybody, 1 red, 2 blue)
//   item KIND X Y NAME        (0 ammo, 1 health, 2 armour, 3 weapon, 4 jetpack, 5/6 decoration)
// False with the line number and the fault in `error` when a line does not read.
bool readMapSource(std::istream& in, GameMap& map, std::string& error);
