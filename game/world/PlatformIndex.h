#pragma once

#include <cmath>
#include <vector>

#include "game/platform/Geometry.h"
#include "game/world/IndexNode.h"
#include "game/world/Platform.h"
#include "game/world/Rect.h"

class WorldCamera;

// A quadtree over a map's platforms, so a query tests only the platforms near it. It holds
// pointers into the platform list it was built from: rebuild it after that list changes.
//
// The root holds every platform with finite edges, so anything reaching outside the tree's area
// is tested against all of them. A node holds the platforms whose rectangle, taken with its
// edges in order, touches the node; whatever a test can hit within an area therefore lies in
// the leaves that area touches, and the queries give exactly the answers of testing every
// platform in map order.
//
// A node leaves out a platform identical to the one before it in the node's list: it can only
// tie with that one, which comes first in map order and wins every tie, and pushing a box out of
// the same rectangle twice in a row leaves it where the first push put it. A map of thousands of
// copies of one platform is then as quick as a map of one.
class PlatformIndex final {
public:
    // The default index is empty: every query finds nothing.
    PlatformIndex() = default;

    // Builds the tree over rect with the given subdivision depth; a node stops splitting when
    // it holds fewer than two platforms. A map whose platforms pile on one another gets fewer
    // levels, so that the tree never lists its platforms more than about sixteen times each.
    void buildIndex(const std::vector<Platform>& platforms, const Rect& rect, int depth);
    void clear();

    const IndexNode& root() const { return root_; }

    // The nodes whose platforms must be tested for something that moves from boxA to boxB (or
    // stays in one box when both are the same): the leaves with platforms that the area of
    // both boxes touches, or the root when that area reaches outside the tree. Marks them
    // visited. A platform may be listed by more than one of them.
    std::vector<const IndexNode*> collectNodes(const Rect& boxA, const Rect& boxB) const;
    // The deepest node holding both boxes whole, or null when it has no platforms. Marks it
    // visited.
    const IndexNode* nodeForBoxes(const Rect& boxA, const Rect& boxB) const;
    // The deepest node containing both end points; the root for a segment that leaves the area.
    const IndexNode& nodeForSegment(const Segment& segment) const;

    // Calls visit(node) for each node collectNodes would give for the area, marking them
    // visited when mark is set, until visit returns true.
    template <class Visit>
    void visitNodes(const Rect& area, bool mark, Visit&& visit) const {
        visitNodesWhere(
            area, [](const Rect&) { return true; },
            [&](const IndexNode& node) {
                if (mark) node.visited = true;
                return visit(node);
            });
    }

    // The nodes of the segment's bounding box, without marking them. For a long diagonal, leaves
    // that lie clear of the segment's line are skipped, so it meets only the leaves along it.
    template <class Visit>
    void visitNodesAlong(const Segment& s, Visit&& visit) const {
        const Rect area{std::fmin(s.x1, s.x2), std::fmin(s.y1, s.y2), std::fmax(s.x1, s.x2),
                        std::fmax(s.y1, s.y2)};
        const float dx = s.x2 - s.x1, dy = s.y2 - s.y1;
        // Short segments gain nothing from the line test: their box is about all they touch.
        const float cell = (root_.rect.right - root_.rect.left) / 16;
        if (!(std::fabs(dx) > cell && std::fabs(dy) > cell)) {
            visitNodesWhere(
                area, [](const Rect&) { return true; }, visit);
            return;
        }
        const float scale = std::fmax(std::fmax(std::fabs(s.x1), std::fabs(s.x2)),
                                      std::fmax(std::fabs(s.y1), std::fabs(s.y2)));
        // Rounding in the segment tests can put a hit a little off the exact line; a leaf is
        // skipped only when it lies well beyond that.
        const float slack =
            1e-5f * (1 + scale + std::fabs(dx) + std::fabs(dy)) * (std::fabs(dx) + std::fabs(dy));
        auto clear = [&](const Rect& r) {
            float c[4] = {dx * (r.top - s.y1) - dy * (r.left - s.x1),
                          dx * (r.top - s.y1) - dy * (r.right - s.x1),
                          dx * (r.bottom - s.y1) - dy * (r.left - s.x1),
                          dx * (r.bottom - s.y1) - dy * (r.right - s.x1)};
            bool above = true, below = true;
            for (float v : c) {
                above = above && v > slack;
                below = below && v < -slack;
            }
            return above || below;
        };
        visitNodesWhere(
            area, [&](const Rect& r) { return !clear(r); }, visit);
    }

    // Debug view: children first; a node draws when visited or while the editor is active, an
    // empty node in red, every drawn node outlined in green as wide as its depth. Clears the
    // visited marks.
    void drawDebug(WorldCamera& camera, bool editorActive) const;

private:
    // The leaves with platforms that the area touches and that keep passes, or the root when the
    // area reaches outside the tree.
    template <class Keep, class Visit>
    void visitNodesWhere(const Rect& area, Keep&& keep, Visit&& visit) const {
        if (root_.platforms.empty()) return;
        if (!(root_.rect.left <= area.left && area.right <= root_.rect.right && root_.rect.top <= area.top &&
              area.bottom <= root_.rect.bottom)) {
            visit(root_);
            return;
        }
        visitBelow(root_, area, keep, visit);
    }

    template <class Keep, class Visit>
    static bool visitBelow(const IndexNode& node, const Rect& area, Keep& keep, Visit& visit) {
        if (node.platforms.empty()) return false;
        if (node.children.empty()) return visit(node);
        for (const IndexNode& child : node.children)
            if (child.rect.left <= area.right && area.left <= child.rect.right &&
                child.rect.top <= area.bottom && area.top <= child.rect.bottom && keep(child.rect) &&
                visitBelow(child, area, keep, visit))
                return true;
        return false;
    }

    IndexNode root_;
};
