/*
 * Turns mouse and key input into edits of the world's map and draws the editing view each frame.
 * Keys choose the tool and its setting; a left click either places a point at once or starts a
 * platform drag, which frame stretches and leftRelease turns into a platform. Edits that touch the
 * platform list go through the owner's changePlatforms, because soldiers hold pointers into that
 * list. Mouse positions pass through the world camera, so clicks rely on the origin the last frame
 * set. The owner must outlive the editor, which keeps a reference to it.
 */
#include "game/world/InGameEditor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/platform/Colour.h"
#include "game/platform/InputSystem.h"
#include "game/platform/Renderer.h"
#include "game/weapons/Pickup.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"
#include "game/world/KeyCommand.h"

namespace {

constexpr int kKeyG = letterKey('G');
constexpr int kKeyNumpad5 = KeyCode::Numpad0 + 5;

constexpr Colour kDragFrame = makeColour(0, 0, 0, 100);
constexpr Colour kGuide = makeColour(255, 0, 0, 200);
constexpr Colour kMirrorAxis = makeColour(0, 0, 255, 200);
constexpr Colour kBounds = makeColour(255, 0, 0, 255);
constexpr Colour kToolText = makeColour(0, 0, 0, 150);

constexpr const char* kToolNames[InGameEditor::kToolCount] = {
    "Platform",       "Spawn Point",    "Spawn Point (Blue Team)", "Spawn Point (Red Team)",
    "Health Powerup", "Armour Powerup", "Jetpack Powerup",         "Weapon Powerup"};

// An unknown kind gets alpha 0, so such a spawn point stays in the map but is drawn fully
// transparent.
Colour spawnColour(int kind) {
    switch (kind) {
        case kSpawnRedTeam:
            return makeColour(255, 0, 0, 100);
        case kSpawnBlueTeam:
            return makeColour(0, 0, 255, 100);
        case kSpawnAnyTeam:
            return makeColour(100, 100, 100, 100);
        default:
            return makeColour(0, 0, 0, 0);
    }
}

// The spawn kind a tool places, and the kind of its mirror copy (the other team's).
int spawnKindOf(int tool, bool mirrored) {
    if (tool == InGameEditor::kToolBlueSpawn) return mirrored ? kSpawnRedTeam : kSpawnBlueTeam;
    if (tool == InGameEditor::kToolRedSpawn) return mirrored ? kSpawnBlueTeam : kSpawnRedTeam;
    return kSpawnAnyTeam;
}

// Only the weapon tool reaches the default: place handles the spawn tools before calling this, and
// leftClick never passes the platform tool on to place.
int itemKindOf(int tool) {
    switch (tool) {
        case InGameEditor::kToolHealth:
            return kItemHealth;
        case InGameEditor::kToolArmour:
            return kItemArmour;
        case InGameEditor::kToolJetpack:
            return kItemJetpack;
        default:
            return kItemWeapon;
    }
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

const char* InGameEditor::toolName(int tool) {
    return tool >= 0 && tool < kToolCount ? kToolNames[tool] : "";
}

// The fraction survives: 13.7 has whole part 13 and remainder 5, giving 8.7, and -13.7 gives -8.7.
float InGameEditor::snap(float v) {
    // fmod keeps the sign of the whole part, so both signs move toward zero.
    return v - std::fmod(std::trunc(v), 8.0f);
}

// Zero needs its own case, since the formula would give -3.5 for it. Setting 1 gives -4 and
// setting 20 gives -13.5; negative y is upward.
float InGameEditor::bounceFor(int bounce) {
    return bounce == 0 ? 0.0f : -(float(bounce) * 0.5f) - 3.5f;
}

InGameEditor::InGameEditor(GameWorld& owner) : owner_(owner) {}

void InGameEditor::keyPressed(int keyCode) {
    switch (keyCode) {
        case KeyCode::UpArrow:
            tool_ = std::max(tool_ - 1, 0);
            break;
        case KeyCode::DownArrow:
            tool_ = std::min(tool_ + 1, kToolCount - 1);
            break;
        case KeyCode::LeftArrow:
            if (tool_ == kToolWeapon) weaponIndex_ = std::max(weaponIndex_ - 1, 0);
            // The bounce wraps round at both ends, from 0 back to 20, while the tool and the
            // weapon index stop at theirs.
            if (tool_ == kToolPlatform) bounce_ = bounce_ == 0 ? kMaxBounce : bounce_ - 1;
            break;
        case KeyCode::RightArrow:
            // The inner max keeps the index at 0 when the weapon table is empty, where the count
            // less one would be -1.
            if (tool_ == kToolWeapon)
                weaponIndex_ = std::min(weaponIndex_ + 1, std::max(0, weaponCount() - 1));
            if (tool_ == kToolPlatform) bounce_ = bounce_ == kMaxBounce ? 0 : bounce_ + 1;
            break;
        case kKeyNumpad5:
            mirror_ = !mirror_;
            break;
        default:
            break;
    }
}

void InGameEditor::command(int command) {
    // Only raises the flag that finished() reports; the editor does not end itself inside its own
    // call.
    if (command == KeyCommand::Editor) finished_ = true;
}

Vec2 InGameEditor::mousePoint() const {
    Vec2 p = owner_.services().mousePosition();
    owner_.camera().toWorld(p);
    return p;
}

void InGameEditor::leftClick() {
    const Vec2 p = mousePoint();
    if (tool_ == kToolPlatform) {
        // Only the start is stored here. The platform is not added until the button is released.
        dragging_ = true;
        dragStart_ = {snap(p.x), snap(p.y)};
        return;
    }
    // Spawn points and items take the exact mouse point; of the tools, only the platform drag
    // snaps.
    place(p, false);
    if (mirror_) place({-p.x, p.y}, true);
}

// Writes straight to the spawn point and item lists without changePlatforms, as the platform list
// is not touched. The mirrored flag only affects team spawn points, whose copy goes to the other
// team; the caller has already negated x.
void InGameEditor::place(Vec2 p, bool mirrored) {
    GameMap& map = owner_.map();
    if (tool_ >= kToolSpawn && tool_ <= kToolRedSpawn) {
        map.spawnPoints().push_back({p.x, p.y, spawnKindOf(tool_, mirrored)});
        return;
    }
    MapItem item;
    item.kind = itemKindOf(tool_);
    item.x = p.x;
    item.y = p.y;
    if (tool_ == kToolWeapon) {
        // Without a weapon table there is no weapon to name: nothing is placed.
        if (weaponCount() == 0) return;
        item.name = weaponSection(weaponIndex_);
    }
    map.items().push_back(item);
}

void InGameEditor::leftRelease() {
    // A release ends only a drag this editor started, and only with the platform tool.
    if (tool_ != kToolPlatform || !dragging_) return;
    // Cleared before the size test, so a drag too small to become a platform is over as well.
    dragging_ = false;
    // The drag may run in any direction, so the corners are sorted to keep left below right and
    // top below bottom.
    const float left = std::min(dragStart_.x, dragEnd_.x), right = std::max(dragStart_.x, dragEnd_.x);
    const float top = std::min(dragStart_.y, dragEnd_.y), bottom = std::max(dragStart_.y, dragEnd_.y);
    // followDrag stretches a drag to at least 24 on each axis, so this mainly catches a release
    // that comes before a frame has seen the drag.
    if (right - left < kMinWidth || bottom - top < kMinHeight) return;
    const float bounceY = bounceFor(bounce_);
    const bool mirrored = mirror_;
    owner_.changePlatforms([=](GameMap& map) {
        // The bounce is set on the returned platform at once, because the next addPlatform may
        // move the list's storage.
        map.addPlatform(left, top, right, bottom).bounceY = bounceY;
        // Mirroring negates the edges and swaps them, so left stays below right: 16 to 40 becomes
        // -40 to -16.
        if (mirrored) map.addPlatform(-right, top, -left, bottom).bounceY = bounceY;
        // Comes after both additions so that the bounds cover the mirror copy too.
        map.recomputeBounds();
    });
}

void InGameEditor::rightClick() {
    const Vec2 p = mousePoint();
    const bool mirrored = mirror_;
    // Both deletions share one change, so the soldiers' platform pointers are looked up again only
    // once, in the final list.
    owner_.changePlatforms([=](GameMap& map) {
        removeAt(map, p);
        if (mirrored) removeAt(map, {-p.x, p.y});
        map.recomputeBounds();
    });
}

// Removes everything at the point, not just the topmost thing: overlapping platforms go together,
// along with spawn points and items in reach. Platform edges count as inside, while a distance
// equal to the reach does not.
void InGameEditor::removeAt(GameMap& map, Vec2 p) {
    // The stored edges as they are: a flipped platform (left > right) contains no point.
    std::erase_if(map.platforms(), [p](const Platform& q) {
        return q.left <= p.x && p.x <= q.right && q.top <= p.y && p.y <= q.bottom;
    });
    std::erase_if(map.spawnPoints(), [p](const SpawnPoint& s) {
        return distance({s.x, s.y}, p) < kSpawnReach;
    });
    std::erase_if(map.items(), [p](const MapItem& item) {
        return distance({item.x, item.y}, p) < kItemReach;
    });
}

bool InGameEditor::importLegacyMap(const std::string& path) {
    bool imported = false;
    // Capturing the local by reference works because changePlatforms runs the function before it
    // returns.
    owner_.changePlatforms([&](GameMap& map) { imported = map.importLegacyMap(path); });
    return imported;
}

int InGameEditor::weaponCount() const {
    return owner_.weaponTable().size();
}

std::string InGameEditor::weaponSection(int index) const {
    const WeaponDef* def = owner_.weaponDefAt(index);
    return def != nullptr ? def->sectionName() : std::string();
}

// Gives the name shown in the tool list, whereas the map stores the section name from
// weaponSection.
std::string InGameEditor::weaponLabel(int index) const {
    const WeaponDef* def = owner_.weaponDefAt(index);
    return def != nullptr ? def->displayName() : std::string();
}

void InGameEditor::frame() {
    const float dt = owner_.services().frameDelta();
    const Vec2 cursor = owner_.services().mousePosition();
    // Scrolling tests the cursor in screen units and moves only the target; the camera follows
    // below. In a corner two tests hold and the view scrolls diagonally.
    if (cursor.y < 2) cameraTarget_.y -= kScrollSpeed * dt;
    if (cursor.y > 598) cameraTarget_.y += kScrollSpeed * dt;
    if (cursor.x < 2) cameraTarget_.x -= kScrollSpeed * dt;
    if (cursor.x > 798) cameraTarget_.x += kScrollSpeed * dt;

    WorldCamera& camera = owner_.camera();
    // Half of 800 by 600 is subtracted so that camera_ lies at the centre of the view. The origin
    // is set before the easing, so this frame's movement shows in the next one.
    camera.setOrigin(std::trunc(camera_.x - 400), std::trunc(camera_.y - 300));
    const float dx = cameraTarget_.x - camera_.x, dy = cameraTarget_.y - camera_.y;
    // Within 5 units of the target the camera rests instead of creeping on by ever smaller steps.
    if (std::hypot(dx, dy) > 5) {
        // 3% of the way per tick; a frame long enough to pass the target stops on it, as the
        // match's camera does.
        const float share = std::min(1.0f, 0.03f * dt);
        // With dt = 2 the share is 0.06, so a gap of 100 closes by 6. From a dt of about 34 the
        // cap of 1 applies and the camera lands on the target.
        camera_.x += dx * share;
        camera_.y += dy * share;
    }

    GameMap& map = owner_.map();
    if (owner_.services().isKeyDown(kKeyG)) map.platformIndex().drawDebug(camera, true);
    // Bodies before frames, as the match draws them: a body is one unit larger than its
    // platform and would cover a frame drawn before it.
    map.drawPlatformBodies(camera);
    map.drawPlatformFrames(camera);
    // Read after setOrigin, so the point matches the view being drawn.
    const Vec2 mouse = mousePoint();
    drawSpawnPoints(mouse);
    // Items are given the cursor in screen units, unlike the spawn points and the drag, which take
    // the map point.
    for (const MapItem& item : map.items()) drawItemForEditor(item, owner_, cursor.x, cursor.y);
    // Must run before drawGuides, which draws its lines through the dragEnd_ set here.
    followDrag(mouse);
    drawGuides();
    const Rect& bounds = map.bounds();
    camera.drawFrame(bounds.left, bounds.top, bounds.right, bounds.bottom, kBounds);
    drawToolList();
}

void InGameEditor::drawSpawnPoints(Vec2 mouse) {
    WorldCamera& camera = owner_.camera();
    for (const SpawnPoint& s : owner_.map().spawnPoints()) {
        const Colour colour = spawnColour(s.kind);
        camera.drawFrame(s.x - 3, s.y - 3, s.x + 3, s.y + 3, colour);
        if (distance({s.x, s.y}, mouse) < kSpawnLabelReach)
            camera.drawTextInRect(owner_.smallFont(), s.x - 5, s.y - 20, s.x + 5, s.y - 3, colour, "%s",
                                  "Spawn Point");
    }
}

void InGameEditor::followDrag(Vec2 mouse) {
    // Updated without a drag too, so the guides follow the cursor and a new drag starts with a
    // recent end point.
    dragEnd_ = {snap(mouse.x), snap(mouse.y)};
    if (!dragging_) return;
    // Each axis at least 24 long, on the side of the start the mouse is on.
    if (std::fabs(dragEnd_.x - dragStart_.x) < kMinDrag)
        dragEnd_.x = dragStart_.x < mouse.x ? dragStart_.x + kMinDrag : dragStart_.x - kMinDrag;
    // The side is judged by the unsnapped mouse, since the snapped end may equal the start. From y
    // = 16 with the mouse at 30 the end snaps to 24, only 8 away, and is moved to 40.
    if (std::fabs(dragEnd_.y - dragStart_.y) < kMinDrag)
        dragEnd_.y = dragStart_.y < mouse.y ? dragStart_.y + kMinDrag : dragStart_.y - kMinDrag;
    WorldCamera& camera = owner_.camera();
    camera.drawFrame(dragStart_.x, dragStart_.y, dragEnd_.x, dragEnd_.y, kDragFrame);
    if (mirror_) camera.drawFrame(-dragStart_.x, dragStart_.y, -dragEnd_.x, dragEnd_.y, kDragFrame);
}

void InGameEditor::drawGuides() {
    WorldCamera& camera = owner_.camera();
    if (tool_ == kToolPlatform) {
        camera.drawLine(-999999, dragEnd_.y, 999999, dragEnd_.y, kGuide, kGuide);
        // The vertical guide has a mirrored twin below, but the horizontal one needs none, as
        // mirroring leaves y unchanged.
        camera.drawLine(dragEnd_.x, -999999, dragEnd_.x, 999999, kGuide, kGuide);
        if (mirror_) camera.drawLine(-dragEnd_.x, -999999, -dragEnd_.x, 999999, kGuide, kGuide);
    }
    if (mirror_) camera.drawLine(0, -99999, 0, 99999, kMirrorAxis, kMirrorAxis);
}

void InGameEditor::drawToolList() {
    Renderer& renderer = owner_.camera().renderer();
    for (int i = 0; i < kToolCount; ++i) {
        const int y = 10 + 14 * i;
        const bool current = i == tool_;
        const Font* font = current ? owner_.smallBoldFont() : owner_.smallFont();
        // Only the selected tool shows its setting. An empty weapon table is tested before the
        // label is asked for, so the row says so instead of showing a blank name.
        if (current && i == kToolPlatform)
            renderer.drawText(font, 10, y, kToolText, "%s - Bounce: %d", toolName(i), bounce_);
        else if (current && i == kToolWeapon)
            renderer.drawText(font, 10, y, kToolText, "%s: %s", toolName(i),
                              weaponCount() > 0 ? weaponLabel(weaponIndex_).c_str() : "(no weapons)");
        else
            renderer.drawText(font, 10, y, kToolText, "%s", toolName(i));
    }
}
