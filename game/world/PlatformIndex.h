#pragma once

#include <vector>

#include "game/platform/Geometry.h"
#include "game/world/IndexNode.h"
#include "game/world/Platform.h"
#include "game/world/Rect.h"

class WorldCamera;

// A quadtree over a map's platforms, so a query tests only the platforms near it. It holds
// pointers into the platform list it was built from: rebuild it after that list changes.
//
// The root holds every platform with finite edges, so anything leaving the tree's area is
// tested against all of them. A query descends into a child only when the whole area it can
// touch lies inside that child, which gives exactly the answers of testing every platform in
// map order.
class PlatformIndex final {
public:
    // The default index is empty: every query finds nothing.
    PlatformIndex() = default;

    // Builds the tree over rect with the given subdivision depth; a node stops splitting when
    // it holds fewer than two platforms.
    void buildIndex(const std::vector<Platform>& platforms, const Rect& rect, int depth);
    void clear();

    const IndexNode& root() const { return root_; }

    // The nodes whose platforms must be tested for something that moves from boxA to boxB (or
    // stays in one box when both are the same): the deepest node holding both boxes whole, none
    // when that node holds no platform. Marks the nodes visited.
    std::vector<const IndexNode*> collectNodes(const Rect& boxA, const Rect& boxB) const;
    // The single node collectNodes gives, or null.
    const IndexNode* nodeForBoxes(const Rect& boxA, const Rect& boxB) const;
    // The deepest node containing both end points; the root for a segment that leaves the area.
    const IndexNode& nodeForSegment(const Segment& segment) const;

    // Debug view: children first; a node draws when visited or while the editor is active, an
    // empty node in red, every drawn node outlined in green as wide as its depth. Clears the
    // visited marks.
    void drawDebug(WorldCamera& camera, bool editorActive) const;

private:
    IndexNode root_;
};
