/*
 * Lets a shot-off head tumble as a Particle until a headless soldier catches it or it bursts.
 * update moves it, looks for the nearest catcher, ages it, and draws it only if neither has ended
 * it. The head does not record whose it was, so another living headless soldier can take it.
 */
#include "game/weapons/HeadDebris.h"

#include <cmath>
#include <memory>

#include "game/platform/Random.h"
#include "game/world/GameWorld.h"

namespace {

// A headless soldier nearer than this catches its head.
constexpr float kCatchDistance = 16;

// Fills in the whole parameter set up front because the Particle base is constructed from it.
ParticleParams headParams(GameWorld& world, Vec2 position, Vec2 velocity) {
    ParticleParams p;
    p.collides = true;
    p.position = position;
    p.velocity = velocity;
    p.gravity = 0.8f;
    p.bounce = 0.8f;
    p.size = {6, 6};
    p.lifetime = 370;
    p.sprite = world.effectSprites().head;
    return p;
}

}  // namespace

HeadDebris::HeadDebris(GameWorld& world, Vec2 position, Vec2 velocity)
    : Particle(headParams(world, position, velocity)) {}

void HeadDebris::update(GameWorld& world) {
    move(world, true);
    // Only a head older than 20 ticks goes back on, so only such a head looks for a soldier
    // that lost one; a soldier 16 or more away on either axis is no nearer than 16.
    if (p.collides && p.age > 20) {
        // Without the wait of 20 ticks a head could go straight back to the soldier that has just
        // lost it.
        Soldier* nearest = nullptr;
        float best = kCatchDistance;
        for (int i = 0; i < world.soldierCount(); ++i) {
            Soldier& s = world.soldier(i);
            if (!s.alive || s.hasHead) continue;
            if (std::fabs(p.position.x - s.x) >= kCatchDistance ||
                std::fabs(p.position.y - s.y) >= kCatchDistance)
                continue;
            // The box test above lets corners through: 10 across and 14 down is about 17.2 away,
            // which best, starting at 16, refuses.
            float d = distance(p.position.x, p.position.y, s.x, s.y);
            if (d < best) {
                best = d;
                nearest = &s;
            }
        }
        if (nearest != nullptr) {
            world.services().playSoundAt("Pop.wav", false, p.position);
            nearest->restoreHead();
            kill();
            return;
        }
    }
    // A false from ageStep ends the head, which bursts into ten drops, each with one of the three
    // blood sprites.
    if (!ageStep(world.services().frameDelta())) {
        const EffectSprites& s = world.effectSprites();
        for (int i = 0; i < 10; ++i) {
            ParticleParams b;
            b.size = {5, 5};
            b.bounce = 0.3f;
            b.sprite = s.blood[std::size_t(randomInt() % 3)];
            b.gravity = random(0.3f, 0.4f);
            b.velocity = {random(-1, 1), random(-1, 1)};
            b.position = p.position;
            b.rotation = random(0, 360);
            b.alpha = 255;
            b.fade = random(5, 10);
            b.spin = random(-12, 12);
            b.lifetime = random(40, 100);
            b.scale = 0.8f;
            world.addWorldObject(std::make_unique<Particle>(b), 1);
        }
        kill();
        return;
    }
    draw(world);
}
