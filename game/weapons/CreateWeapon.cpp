/*
 * Turns a weapon definition into a loaded weapon in two steps: weaponOfKind constructs the class
 * for the kind, then makeWeapon calls its load. A new weapon class has to be added to the switch,
 * or its kind comes out as a PlainWeapon.
 */
#include "game/weapons/CreateWeapon.h"

#include "game/weapons/BlasterWeapon.h"
#include "game/weapons/C4Weapon.h"
#include "game/weapons/FlamerWeapon.h"
#include "game/weapons/GLWeapon.h"
#include "game/weapons/M4Weapon.h"
#include "game/weapons/PlainWeapon.h"
#include "game/weapons/PlatinumWeapon.h"
#include "game/weapons/RLWeapon.h"
#include "game/weapons/SGWeapon.h"
#include "game/weapons/SRWeapon.h"
#include "game/weapons/SapperWeapon.h"
#include "game/weapons/WeaponDef.h"

namespace {

// Goes by the definition's kind, which need not match the kind() of the weapon returned: a
// BlasterWeapon answers kPlatinum.
std::unique_ptr<Weapon> weaponOfKind(int kind) {
    switch (kind) {
        case WeaponKind::kPlatinum:
            return std::make_unique<PlatinumWeapon>();
        case WeaponKind::kGrenadeLauncher:
            return std::make_unique<GLWeapon>();
        case WeaponKind::kM4:
            return std::make_unique<M4Weapon>();
        case WeaponKind::kScopedRifle:
            return std::make_unique<SRWeapon>();
        case WeaponKind::kRocketLauncher:
            return std::make_unique<RLWeapon>();
        case WeaponKind::kShotgun:
            return std::make_unique<SGWeapon>();
        case WeaponKind::kFlamer:
            return std::make_unique<FlamerWeapon>();
        case WeaponKind::kBlaster:
            return std::make_unique<BlasterWeapon>();
        case WeaponKind::kC4:
            return std::make_unique<C4Weapon>();
        case WeaponKind::kSapper:
            return std::make_unique<SapperWeapon>();
        default:
            return std::make_unique<PlainWeapon>();
    }
}

}  // namespace

std::unique_ptr<Weapon> makeWeapon(const WeaponDef& def, MatchServices& services) {
    std::unique_ptr<Weapon> weapon = weaponOfKind(def.kind());
    // Called through the base pointer once the object is complete, so the derived class's load
    // runs. Until then fields such as C4Weapon's rateOfFire still hold their default of 0.
    weapon->load(def, services);
    return weapon;
}
