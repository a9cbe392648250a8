/*
 * Builds sample maps from constants, so each run yields the same content to compare with the
 * stored files. mapFixtures pairs a file name with a builder, not with a finished map, and every
 * build call makes a fresh one. sourcePath locates the files themselves.
 */
#include "tests/editor/MapFixtures.h"

#include <bit>
#include <cstdlib>

namespace {

// A bounce whose low half is bounceX = 0 and high half the float bounceY.
double bounce(float bounceX, float bounceY) {
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined. For
    // bounce(1.5f, 0) the result is 0x3FC00000 with a zero high half.
    const quint64 bits = quint64(std::bit_cast<quint32>(bounceY)) << 32 | std::bit_cast<quint32>(bounceX);
    return std::bit_cast<double>(bits);
}

// Covers the named item kinds and one numbered 9, along with fractional positions and a bounce in
// either half.
TVTMap everyKind() {
    TVTMap map;
    map.Name = QStringLiteral("Every kind");
    map.Left = -300;
    map.Top = -200;
    map.Right = 450.5f;
    map.Bottom = 260;
    map.Platforms = {
        {-100, 0, 100, 16, 0},
        {120, -40, 200, -30, -512},             // bounceY -4.0
        {260, 10, 220, 30, -16777216},          // flipped: left > right, bounceY -16.0
        {-50, -80, -20, -60, bounce(1.5f, 0)},  // bounceX only
    };
    map.Spawnpoints = {{-80, -10, SpawnNeutral}, {0, -10, SpawnRed}, {80, -10, SpawnBlue}};
    map.Items = {
        {ItemAmmo, -90, -20, QStringLiteral("pwr_ammo"), -1},
        {ItemHealth, -60, -20, QStringLiteral("pwr_health"), -1},
        {ItemArmour, -30, -20, QStringLiteral("pwr_armour"), -1},
        {ItemWeapon, 0, -20, QStringLiteral("M4"), -1},
        {ItemJetpack, 30, -20, QStringLiteral("pwr_jetpack"), -1},
        {ItemForeground, 60, 8, QStringLiteral("bush"), -1},
        {ItemBackground, 90, -50, QStringLiteral("rock"), -1},
        {9, 150.25f, -70.75f, QStringLiteral("None"), -1},
    };
    return map;
}

TVTMap bounceLadder() {
    TVTMap map;
    map.Name = QStringLiteral("Bounce ladder");
    // The editor's preset bounce values, one platform each, climbing to the right.
    const double presets[] = {0,        -512,     -1024,     -2048,     -4096,     -8192,      -16384,
                              -32768,   -65536,   -131072,   -262144,   -524288,   -1048576,   -2097152,
                              -4194304, -8388608, -16777216, -33554432, -67108864, -134217728, -268435456};
    // Platforms are 32 wide with gaps of 8, so the 21 values run from x = -400 to 400.
    float x = -400;
    for (double b : presets) {
        map.Platforms.push_back({x, 100, x + 32, 116, b});
        x += 40;
    }
    // Above the middle of the first platform, the one without bounce.
    map.Spawnpoints = {{-384, 80, SpawnNeutral}};
    return map;
}

TVTMap empty() {
    TVTMap map;
    map.Clear();
    return map;
}

}  // namespace

const std::vector<MapFixture>& mapFixtures() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<MapFixture> fixtures = {
        {"every_kind", everyKind},
        {"bounce_ladder", bounceLadder},
        {"empty", empty},
    };
    return fixtures;
}

std::string sourcePath(const std::string& relative) {
    const char* root = std::getenv("VT_SOURCE_DIR");
    // An unset variable gives null, which std::string must not be built from; the working
    // directory is used instead.
    return std::string(root ? root : ".") + "/" + relative;
}
