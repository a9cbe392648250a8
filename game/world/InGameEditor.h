#pragma once

#include <string>

#include "game/platform/Geometry.h"

class GameMap;
class GameWorld;

// The map editor layered on a running match: shows the platforms, spawn points and items of the
// world's map, scrolls when the mouse touches a screen edge, adds platforms by dragging with the
// left button, places spawn points and pickups with a left click, deletes with a right click,
// and can mirror every placement and deletion about the line x = 0. While it exists the world
// freezes the match and hands it every key but Escape, every command, the mouse buttons and the
// drawing of the frame. Saving is the console's "save" on the same map.
//
// Placed points are snapped toward zero to multiples of 8 on their whole part: a coordinate v
// becomes v - (trunc(v) remainder 8), the remainder taking the sign of trunc(v).
class InGameEditor final {
public:
    static constexpr int kToolPlatform = 0;
    static constexpr int kToolSpawn = 1;
    static constexpr int kToolBlueSpawn = 2;
    static constexpr int kToolRedSpawn = 3;
    static constexpr int kToolHealth = 4;
    static constexpr int kToolArmour = 5;
    static constexpr int kToolJetpack = 6;
    static constexpr int kToolWeapon = 7;
    static constexpr int kToolCount = 8;
    static constexpr int kMaxBounce = 20;
    // A drag is at least this long on each axis once a frame has seen it.
    static constexpr float kMinDrag = 24;
    // Smaller rectangles are not added as platforms.
    static constexpr float kMinWidth = 16;
    static constexpr float kMinHeight = 24;
    // How near a right click deletes spawn points and items.
    static constexpr float kSpawnReach = 6;
    static constexpr float kItemReach = 16;
    // How near the mouse shows a spawn point's label.
    static constexpr float kSpawnLabelReach = 10;
    // The camera scrolls this many units per tick while the cursor touches an edge.
    static constexpr float kScrollSpeed = 3;

    static const char* toolName(int tool);
    static float snap(float v);
    // The bounce vector's y for a bounce setting: 0 for 0, else -(b * 0.5) - 3.5.
    static float bounceFor(int bounce);

    explicit InGameEditor(GameWorld& owner);
    InGameEditor(const InGameEditor&) = delete;
    InGameEditor& operator=(const InGameEditor&) = delete;

    // A key press (every key but Escape, which the world turns into leaving the mode).
    void keyPressed(int keyCode);
    // A command of the world: the editor's own command ends the mode, every other does nothing.
    void command(int command);
    void leftClick();
    void leftRelease();
    void rightClick();
    // Scrolls, eases the camera, draws the map and the tools, and follows a drag.
    void frame();
    // The console's "import": an older map read into a map without platforms; false when it
    // did nothing.
    bool importLegacyMap(const std::string& path);

    bool finished() const { return finished_; }
    bool dragging() const { return dragging_; }
    Vec2 dragStart() const { return dragStart_; }
    Vec2 dragEnd() const { return dragEnd_; }
    bool mirror() const { return mirror_; }
    int weaponIndex() const { return weaponIndex_; }
    int tool() const { return tool_; }
    int bounce() const { return bounce_; }
    Vec2 cameraPosition() const { return camera_; }
    Vec2 cameraTarget() const { return cameraTarget_; }

private:
    // The cursor in map units through the world camera.
    Vec2 mousePoint() const;
    void place(Vec2 p, bool mirrored);
    static void removeAt(GameMap& map, Vec2 p);
    int weaponCount() const;
    std::string weaponSection(int index) const;
    std::string weaponLabel(int index) const;
    void drawSpawnPoints(Vec2 mouse);
    void followDrag(Vec2 mouse);
    void drawGuides();
    void drawToolList();

    bool dragging_ = false;
    Vec2 dragStart_;
    Vec2 dragEnd_;
    bool mirror_ = false;
    int weaponIndex_ = 0;
    int tool_ = kToolPlatform;
    Vec2 camera_;
    Vec2 cameraTarget_;
    bool finished_ = false;
    GameWorld& owner_;
    int bounce_ = 0;
};
