#pragma once

// Kinds of weapon. A weapon table section's "Template" selects one of these numbers, which
// selects the class made for it; the weapon object then reports a kind of its own, the same
// number except for the blaster, which reports kPlatinum so that it behaves like the start
// pistol for pickups and bots.
namespace WeaponKind {
constexpr int kPlain = 0;
constexpr int kPlatinum = 1;
constexpr int kGrenadeLauncher = 2;
constexpr int kM4 = 3;
constexpr int kScopedRifle = 4;
constexpr int kRocketLauncher = 5;
constexpr int kShotgun = 6;
constexpr int kFlamer = 7;
constexpr int kBlaster = 8;
constexpr int kC4 = 9;
constexpr int kSapper = 10;
}  // namespace WeaponKind

// The template names in the order they are compared; the first that matches exactly wins and
// anything else is kPlain.
int weaponKindOfTemplate(const char* templateName);
