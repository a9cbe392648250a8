#pragma once

struct MapItem;
class GameWorld;
class Soldier;

// The map's items as pickups. An absent item counts its respawn timer down and appears with
// a fresh pulse; a present one goes to the nearest living soldier within 30 (the first in
// player order at equal distances), pulses and is drawn. Decorations take no part.
void updateItem(MapItem& item, GameWorld& world);
// What the item gives the soldier who collects it, with its sound and message.
void giveItem(const MapItem& item, GameWorld& world, Soldier& soldier);
// The pulse of one frame: up to 200 and back down to 130 (armour stays at 200).
void pulseItem(MapItem& item, float dt);
// The item as the in-game map editor shows it, with its label when the mouse is near.
void drawItemForEditor(const MapItem& item, GameWorld& world, float mouseX, float mouseY);
