#pragma once

#include <memory>

#include "game/weapons/Weapon.h"

class MatchServices;
class WeaponDef;

// A new weapon of the class the definition's kind selects, with that class's defaults, loaded
// from the definition, its sprites and sounds looked up in the services.
std::unique_ptr<Weapon> makeWeapon(const WeaponDef& def, MatchServices& services);
