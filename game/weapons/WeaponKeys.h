#pragma once

#include <string>
#include <vector>

class WeaponDef;

// The keys a weapon of a kind reads, the common ones first ("Template", "Name", "Sprite",
// "Hand", "Fire", "Ammo"), then its own in the order it reads them.
std::vector<std::string> weaponKeysOf(int kind);
// The keys of its kind that a section lacks.
std::vector<std::string> missingWeaponKeys(const WeaponDef& def);
