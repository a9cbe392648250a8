/*
 * Runs a map item's cycle of waiting, appearing, being collected and waiting again. updateItem()
 * drives it each frame and calls giveItem() for the effect, pulseItem() for the glow and
 * pickupSprite() for the picture. The state lives in the MapItem itself: present, respawnTimer,
 * pulse and pulsingUp. The editor's view uses the same sprite lookup but leaves that state alone.
 */
#include "game/weapons/Pickup.h"

#include "game/soldier/Soldier.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"
#include "game/world/MapItem.h"

namespace {

// Used both for collecting an item and for showing its label in the editor.
constexpr float kReach = 30;
constexpr float kItemRespawnTime = 500;

// The sprite a pickup is drawn with; -1 for items that draw nothing in play.
int pickupSprite(const MapItem& item, const GameWorld& world) {
    switch (item.kind) {
        case kItemAmmo:
            return world.services().spriteId("pwr_ammo");
        case kItemHealth:
            return world.services().spriteId("pwr_health");
        case kItemArmour:
            return world.services().spriteId("pwr_armour");
        case kItemJetpack:
            return world.services().spriteId("pwr_jetpack");
        case kItemWeapon: {
            int index = world.findWeaponDef(item.name);
            // A weapon name without a definition gives -1, which callers take as nothing to draw.
            return index < 0
                       ? -1
                       : world.services().spriteId("%s", world.weaponDefAt(index)->spriteName().c_str());
        }
        default:
            return -1;
    }
}

}  // namespace

void pulseItem(MapItem& item, float dt) {
    if (item.pulsingUp) {
        // Three per tick: the climb from 130 to 200 takes about 23 ticks, and the first one from 0
        // about 67.
        item.pulse += dt * 3;
        if (item.pulse > 200) {
            item.pulse = 200;
            // Armour never turns downwards, so each later frame goes over 200 and is set back to
            // it.
            if (item.kind != kItemArmour) item.pulsingUp = false;
        }
    } else {
        item.pulse -= dt * 3;
        if (item.pulse < 130) {
            item.pulse = 130;
            item.pulsingUp = true;
        }
    }
}

void updateItem(MapItem& item, GameWorld& world) {
    const float dt = world.services().frameDelta();
    if (!item.present) {
        item.respawnTimer -= dt;
        if (item.respawnTimer < 0) {
            item.respawnTimer = 0;
            item.present = true;
            item.pulse = 0;
            item.pulsingUp = true;
        }
        // An item that has just reappeared also leaves here, so it can be collected and drawn from
        // the next frame on.
        return;
    }
    Soldier* collector = nullptr;
    float best = kReach;
    for (int i = 0; i < world.soldierCount(); ++i) {
        Soldier& s = world.soldier(i);
        if (!s.alive) continue;
        float d = distance(s.x, s.y, item.x, item.y);
        // Starting best at kReach makes one comparison do two jobs: a soldier at exactly 30 is too
        // far, and at equal distances the earlier one stays chosen.
        if (d < best) {
            best = d;
            collector = &s;
        }
    }
    if (collector != nullptr) {
        giveItem(item, world, *collector);
        item.present = false;
        // The timer starts here, but the function goes on, so the item is still drawn in the frame
        // it is taken.
        item.respawnTimer = kItemRespawnTime;
    }
    pulseItem(item, dt);
    int sprite = pickupSprite(item, world);
    if (sprite < 0) return;
    WorldCamera& camera = world.camera();
    const auto pulseAlpha = std::uint8_t(int(item.pulse));
    switch (item.kind) {
        case kItemAmmo:
        case kItemJetpack: {
            // Size follows the pulse: 180 gives 0.7, 200 about 0.78 and 130 about 0.51.
            float scale = item.pulse / 180 * 0.7f;
            camera.drawSprite(sprite, item.x, item.y, scale, scale, pulseAlpha, 0);
            break;
        }
        case kItemHealth:
            camera.drawSprite(sprite, item.x, item.y, 1, 1, 200, 0);
            break;
        case kItemArmour:
            camera.drawSprite(sprite, item.x, item.y, 1.25f, 1.25f, pulseAlpha, 0);
            break;
        case kItemWeapon:
            camera.drawSprite(sprite, item.x, item.y, 0.8f, 0.8f, 230, 0);
            break;
        default:
            break;
    }
}

void giveItem(const MapItem& item, GameWorld& world, Soldier& soldier) {
    switch (item.kind) {
        case kItemAmmo:
            soldier.refillWeapons();
            break;
        case kItemHealth:
            soldier.addHealth(50);
            // The effect applies to whoever collects the item; the sound and the bar only when
            // this soldier is viewed here.
            if (soldier.viewedHere(world)) {
                world.services().playSoundAt("PwrHealth.wav", false, soldier.position());
                soldier.healthBarTime = 50;
            }
            break;
        case kItemArmour:
            soldier.addArmour(50);
            break;
        case kItemWeapon: {
            Weapon* made = soldier.pickUpWeapon(world, item.name);
            if (soldier.viewedHere(world)) {
                world.services().playSoundAt("pickup.wav", false, soldier.position());
                // pickUpWeapon() may return null, and then there is no name to announce.
                if (made != nullptr) world.setCentreMessage("You got the " + made->name, 300);
            }
            break;
        }
        case kItemJetpack:
            world.services().playSoundAt("pickup.wav", false, soldier.position());
            soldier.addJetFuel(100);
            break;
        default:
            break;
    }
}

void drawItemForEditor(const MapItem& item, GameWorld& world, float mouseX, float mouseY) {
    if (item.kind < kItemAmmo || item.kind > kItemJetpack) return;
    int sprite = pickupSprite(item, world);
    // Also guards the label below: a weapon without a definition has sprite -1 and leaves here,
    // before its index is used for weaponDefAt().
    if (sprite < 0) return;
    WorldCamera& camera = world.camera();
    float scale = item.kind == kItemArmour ? 1.25f : 1.0f;
    camera.drawSprite(sprite, item.x, item.y, scale, scale, 200, 0);
    // Converts the mouse position in place; both are by-value parameters, so the caller's copies
    // stay as they were.
    camera.toWorld(mouseX, mouseY);
    if (!(distance(mouseX, mouseY, item.x, item.y) < kReach)) return;
    // Indexed by item kind, so the order must match the kinds. The blank entry is the weapon's,
    // whose label comes from its definition.
    static constexpr const char* kLabels[] = {"Ammo", "Health", "Armour", "", "Jetpack"};
    std::string label = item.kind == kItemWeapon
                            ? world.weaponDefAt(world.findWeaponDef(item.name))->displayName()
                            : kLabels[item.kind];
    camera.drawTextInRect(world.smallFont(), item.x - 5, item.y - 25, item.x + 5, item.y - 15,
                          makeColour(0, 0, 0, 100), "%s", label.c_str());
}
