#pragma once

// Values for the weapon table keys that have no default of their own, used when a section
// lacks them. The shipped table gives every one of them.
namespace weapondefaults {
// Ticks between shots ("ROF") of every kind.
constexpr int kRateOfFire = 20;
// Bullet lifetime in ticks ("Range" of the rifle), that of a bullet left to itself.
constexpr float kRange = 60;
// Rounds ("Ammo") of the kinds without a default: an empty weapon shows at once that the
// table lacks the key. The armour damage of "Power" defaults to its health damage.
constexpr int kAmmo = 0;
}  // namespace weapondefaults
