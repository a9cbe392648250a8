#pragma once

#include "game/weapons/Weapon.h"

// A weapon of an unknown template: carried and drawn in the hand, it never fires.
class PlainWeapon final : public Weapon {};
