#pragma once

#include <memory>

#include "game/weapons/Weapon.h"

class WeaponDef;

// A new weapon of the class the definition's kind selects, with that class's defaults, loaded
// from the definition.
std::unique_ptr<Weapon> makeWeapon(const WeaponDef& def);
