#include "game/world/PlatformIndex.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "game/platform/Colour.h"
#include "game/weapons/WorldCamera.h"

namespace {

// Touching counts: a platform lying on a node's edge belongs to the node. A flipped platform
// counts with its edges in order, as a test can meet it anywhere in that span.
bool touches(const Platform& p, const Rect& r) {
    return std::min(p.top, p.bottom) <= r.bottom && std::max(p.top, p.bottom) >= r.top &&
           std::min(p.left, p.right) <= r.right && std::max(p.left, p.right) >= r.left;
}

// Each platform is listed by about ten nodes on an evenly filled map. Platforms piled on one
// another are listed by every node they cover, four times as many on each level, so the tree
// grows level by level and stops before it holds more than this many references in all.
constexpr std::size_t kReferencesPerPlatform = 16;
constexpr std::size_t kSpareReferences = 65536;

// The four quarters of rect split at its centre, in child order; false when the area is too
// large for float halves and is not split.
bool quarters(const Rect& rect, Rect (&out)[4]) {
    float cx = rect.left + (rect.right - rect.left) / 2;
    float cy = rect.top + (rect.bottom - rect.top) / 2;
    if (!std::isfinite(cx) || !std::isfinite(cy)) return false;
    out[0] = {rect.left, rect.top, cx, cy};
    out[1] = {cx, rect.top, rect.right, cy};
    out[2] = {rect.left, cy, cx, rect.bottom};
    out[3] = {cx, cy, rect.right, rect.bottom};
    return true;
}

// True when the platform is identical to the last one listed, which then stands for it.
bool repeatsLast(const std::vector<const Platform*>& list, const Platform& p) {
    return !list.empty() && list.back()->identicalTo(p);
}

// A node of the level being built and the depth it was given.
struct Pending {
    IndexNode* node;
    int depth;
};

// Splits the nodes of one level: every node with depth left records it and, holding two
// platforms or more, gets four children that take the platforms touching their quarter. Gives
// the children to split next, or false, adding no level, when they would pass the budget.

bool splitLevel(const std::vector<Pending>& level, std::size_t& used, std::size_t budget,
                std::vector<Pending>& next) {
    next.clear();
    for (const Pending& pending : level)
        if (pending.depth > 0) pending.node->depth = pending.depth;
    std::vector<IndexNode*> split;
    for (const Pending& pending : level) {
        IndexNode& node = *pending.node;
        Rect quarter[4];
        if (pending.depth <= 0 || node.platforms.size() < 2 || !quarters(node.rect, quarter)) continue;
        node.children.resize(4);
        split.push_back(&node);
        for (int i = 0; i < 4; ++i) {
            IndexNode& child = node.children[std::size_t(i)];
            child.rect = quarter[i];
            for (const Platform* p : node.platforms)
                if (touches(*p, quarter[i]) && !repeatsLast(child.platforms, *p))
                    child.platforms.push_back(p);
            used += child.platforms.size();
            if (used > budget) {
                for (IndexNode* undone : split) undone->children.clear();
                next.clear();
                return false;
            }
            next.push_back({&child, pending.depth - 1});
        }
    }
    return true;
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
    root_.rect = rect;
    root_.platforms.reserve(platforms.size());
    for (const Platform& p : platforms)
        if (p.isFinite() && !repeatsLast(root_.platforms, p)) root_.platforms.push_back(&p);
    const std::size_t budget = kReferencesPerPlatform * root_.platforms.size() + kSpareReferences;
    std::size_t used = root_.platforms.size();
    std::vector<Pending> level{{&root_, depth}}, next;
    while (!level.empty() && splitLevel(level, used, budget, next)) std::swap(level, next);
}

void PlatformIndex::clear() {
    root_ = IndexNode{};
}

const IndexNode* PlatformIndex::nodeForBoxes(const Rect& boxA, const Rect& boxB) const {
    // Everything either box or the path between them can touch lies in their common bounding box.
    Rect area = rectUnion(boxA, boxB);
    const IndexNode* node = &root_;
    for (;;) {
        if (node->platforms.empty()) return nullptr;
        const IndexNode* next = nullptr;
        for (const IndexNode& child : node->children)
            if (rectContains(child.rect, area)) {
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
    Rect area = rectUnion(boxA, boxB);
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
            if (rectContainsPoint(child.rect, s.x1, s.y1) && rectContainsPoint(child.rect, s.x2, s.y2))
                next = &child;
        if (next == nullptr) return *node;
        node = next;
    }
}

void PlatformIndex::drawDebug(WorldCamera& camera, bool editorActive) const {
    drawNode(root_, camera, editorActive);
}
