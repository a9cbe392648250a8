/*
 * Names the table keys each kind of weapon needs and checks a section against that list. The check
 * goes by the section's kind, so resolveKind has to run first; before that the kind is 0 and only
 * the common keys are looked for. A key added to a weapon's load has to be added here as well, or
 * its absence goes unreported.
 */
#include "game/weapons/WeaponKeys.h"

#include "game/weapons/WeaponDef.h"
#include "game/weapons/WeaponKind.h"

std::vector<std::string> weaponKeysOf(int kind) {
    std::vector<std::string> keys{"Template", "Name", "Sprite", "Hand", "Fire", "Ammo"};
    std::vector<std::string> own;
    switch (kind) {
        case WeaponKind::kPlatinum:
        case WeaponKind::kScopedRifle:
            own = {"ROF", "Power", "Accuracy", "FireSound"};
            break;
        case WeaponKind::kM4:
            own = {"ROF", "Power", "Accuracy", "Cannon", "FireSound", "BulletSprite", "Range"};
            break;
        case WeaponKind::kShotgun:
            own = {"ROF", "NumPellets", "Power", "Spread", "FireSound"};
            break;
        case WeaponKind::kFlamer:
            own = {"ROF", "Power", "Accuracy"};
            break;
        case WeaponKind::kGrenadeLauncher:
            own = {"ROF"};
            break;
        case WeaponKind::kRocketLauncher:
        case WeaponKind::kC4:
            own = {"ROF", "FireSound"};
            break;
        case WeaponKind::kBlaster:
        case WeaponKind::kSapper:
            own = {"FireSound"};
            break;
        // Plain and unknown kinds need just the six common keys.
        default:
            break;
    }
    keys.insert(keys.end(), own.begin(), own.end());
    return keys;
}

std::vector<std::string> missingWeaponKeys(const WeaponDef& def) {
    std::vector<std::string> missing;
    // Presence is what counts: a key written with an empty value is not reported as missing.
    for (const std::string& key : weaponKeysOf(def.kind()))
        if (!def.has(key)) missing.push_back(key);
    return missing;
}
