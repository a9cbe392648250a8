#include "game/world/PlatformIndex.h"

#include <algorithm>
#include <cmath>

#include "game/platform/Colour.h"
#include "game/weapons/WorldCamera.h"

namespace {

// Touching counts: a platform lying on a node's edge belongs to the node. A flipped platform
// counts with its edges in order, as a test can meet it anywhere in that span.
bool touches(const Platform& p, const Rect& r) {
    return std::min(p.top, p.bottom) <= r.bottom && std::max(p.top, p.bottom) >= r.top &&
           std::min(p.left, p.right) <= r.right && std::max(p.left, p.right) >= r.left;
}

bool containsPoint(const Rect& r, float x, float y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

bool containsBox(const Rect& r, const Rect& b) {
    return r.left <= b.left && b.right <= r.right && r.top <= b.top && b.bottom <= r.bottom;
}

// Builds a node over rect from the platforms of its parent; the root takes them all.
void build(IndexNode& node, const std::vector<const Platform*>& candidates, const Rect& rect, int depth,
           bool takeAll) {
    node.rect = rect;
    if (takeAll) {
        node.platforms = candidates;
    } else {
        for (const Platform* p : candidates)
            if (touches(*p, rect)) node.platforms.push_back(p);
    }
    if (depth <= 0) return;
    node.depth = depth;
    --depth;
    if (node.platforms.size() < 2) return;
    float cx = rect.left + (rect.right - rect.left) / 2;
    float cy = rect.top + (rect.bottom - rect.top) / 2;
    // An area too large for float halves is not split.
    if (!std::isfinite(cx) || !std::isfinite(cy)) return;
    const Rect quarters[4] = {{rect.left, rect.top, cx, cy},
                              {cx, rect.top, rect.right, cy},
                              {rect.left, cy, cx, rect.bottom},
                              {cx, cy, rect.right, rect.bottom}};
    node.children.resize(4);
    for (int i = 0; i < 4; ++i)
        build(node.children[std::size_t(i)], node.platforms, quarters[i], depth, false);
}

void drawNode(const IndexNode& node, WorldCamera& camera, bool editorActive) {
    for (const IndexNode& child : node.children) drawNode(child, camera, editorActive);
    if (node.visited || editorActive) {
        const Rect& r = node.rect;
        if (node.platforms.empty()) camera.fillRect(r.left, r.top, r.right, r.bottom, makeColour(255, 0, 0));
        camera.renderer().setLineWidth(float(node.depth));
        camera.drawFrame(r.left, r.top, r.right, r.bottom, makeColour(0, 255, 0));
        camera.renderer().setLineWidth(1);
    }
    node.visited = false;
}

}  // namespace

void PlatformIndex::buildIndex(const std::vector<Platform>& platforms, const Rect& rect, int depth) {
    clear();
    // The root takes every platform with finite edges, whether or not it touches the area, so a
    // query that leaves the area still sees them all.
    std::vector<const Platform*> all;
    all.reserve(platforms.size());
    for (const Platform& p : platforms)
        if (p.isFinite()) all.push_back(&p);
    build(root_, all, rect, depth, true);
}

void PlatformIndex::clear() {
    root_ = IndexNode{};
}

const IndexNode* PlatformIndex::nodeForBoxes(const Rect& boxA, const Rect& boxB) const {
    // Everything either box or the path between them can touch lies in their common bounding box.
    Rect area{std::min(boxA.left, boxB.left), std::min(boxA.top, boxB.top), std::max(boxA.right, boxB.right),
              std::max(boxA.bottom, boxB.bottom)};
    const IndexNode* node = &root_;
    for (;;) {
        if (node->platforms.empty()) return nullptr;
        const IndexNode* next = nullptr;
        for (const IndexNode& child : node->children)
            if (containsBox(child.rect, area)) {
                next = &child;
                break;
            }
        if (next == nullptr) break;
        node = next;
    }
    node->visited = true;
    return node;
}

std::vector<const IndexNode*> PlatformIndex::collectNodes(const Rect& boxA, const Rect& boxB) const {
    std::vector<const IndexNode*> nodes;
    Rect area{std::min(boxA.left, boxB.left), std::min(boxA.top, boxB.top), std::max(boxA.right, boxB.right),
              std::max(boxA.bottom, boxB.bottom)};
    visitNodes(area, true, [&](const IndexNode& node) {
        nodes.push_back(&node);
        return false;
    });
    return nodes;
}

const IndexNode& PlatformIndex::nodeForSegment(const Segment& s) const {
    const IndexNode* node = &root_;
    for (;;) {
        const IndexNode* next = nullptr;
        // A later child that also holds both points wins, as points on a shared edge lie in both.
        for (const IndexNode& child : node->children)
            if (containsPoint(child.rect, s.x1, s.y1) && containsPoint(child.rect, s.x2, s.y2)) next = &child;
        if (next == nullptr) return *node;
        node = next;
    }
}

void PlatformIndex::drawDebug(WorldCamera& camera, bool editorActive) const {
    drawNode(root_, camera, editorActive);
}
