/*
 * Shows a beam from the muzzle to the first platform or soldier in the line of aim. fireHeld only
 * raises firing; update draws the beam and lowers firing again, so each drawn frame needs a
 * fireHeld before its update.
 */
#include "game/weapons/BlasterWeapon.h"

#include <cmath>

#include "game/platform/Random.h"
#include "game/platform/Renderer.h"
#include "game/soldier/Soldier.h"
#include "game/weapons/WeaponDef.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/Collision.h"
#include "game/world/GameWorld.h"

void BlasterWeapon::load(const WeaponDef& def, MatchServices& services) {
    Weapon::load(def, services);
    // A name the services have no sound for leaves fireSound empty, and fireHeld then stays
    // silent.
    if (services.soundId(def.value("FireSound")) >= 0) fireSound = def.value("FireSound");
}

void BlasterWeapon::fireHeld(Soldier& soldier, GameWorld& world) {
    firing = true;
    if (!fireSound.empty()) world.holdLoopedSound(fireSound, soldier.position());
}

void BlasterWeapon::update(Soldier& soldier, GameWorld& world) {
    if (!firing) return;
    const Vec2 muzzle = muzzlePoint(soldier);
    const float a = float(fireAngle(soldier) * kDegToRad);
    TraceResult trace = world.traceSegment(
        {muzzle.x, muzzle.y, muzzle.x + 90000 * std::cos(a), muzzle.y + 90000 * std::sin(a)},
        kTracePlatforms | kTraceSoldiers);
    WorldCamera& camera = world.camera();
    Renderer& renderer = camera.renderer();
    renderer.setLineSmoothing(true);
    renderer.setLineWidth(random(2, 3) + 2);
    const Colour blue = makeColour(0, 0, 255, 40);
    // The faint blue line, 4 to 5 wide, goes first so that the white core, 2 to 3 wide, lies on
    // top.
    camera.drawLine(muzzle.x, muzzle.y, trace.endX, trace.endY, blue, blue);
    renderer.setLineWidth(random(1, 2) + 1);
    const Colour white = makeColour(255, 255, 255, 150);
    camera.drawLine(muzzle.x, muzzle.y, trace.endX, trace.endY, white, white);
    // Smoothing and width are renderer state that outlasts this call, so they are put back for
    // whatever is drawn next.
    renderer.setLineSmoothing(false);
    renderer.setLineWidth(1);
    firing = false;
}
