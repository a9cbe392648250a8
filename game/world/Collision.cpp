/*
 * Answers segment, point and box queries against platforms and carries out the soldier's movement
 * step. The public functions pick a source of platforms, a plain list or the index, and shared
 * templates walk it through forEachPlatform, whose visitor returns true to stop. segmentVsPlatform
 * is the base: traces use it directly, and sweepBoxVsPlatform runs it on the paths of a box's
 * corners. moveImpl gathers those sweeps into one corrected box, while pushOutBox shifts an
 * overlapping box platform by platform. For a soldier, applySoldierVelocity comes first and
 * moveSoldierBox then uses the velocity it set. Y grows downwards throughout.
 */
#include "game/world/Collision.h"

#include <cmath>
#include <functional>

#include "game/world/IndexNode.h"

namespace {

// Which faces a corner of a moving box is tested with.
enum CornerTest { kSkip = -1, kBoth = 0, kSides = kSidesOnly, kFaces = kFacesOnly };

// Visits the platforms a query must test: through the index, or every finite platform in order.
template <class Visit>
void forEachPlatform(std::span<const Platform> platforms, Visit&& visit) {
    // Platforms with non-finite values are skipped before the visitor sees them, so the arithmetic
    // in the tests can rely on finite edges here.
    for (const Platform& p : platforms)
        if (p.isFinite() && visit(p)) return;
}

// The platforms of the index nodes a segment passes.
struct IndexedSegment {
    // Held by reference: this is a short-lived argument for one query, not something to store.
    const PlatformIndex& index;
    Segment segment;
};

template <class Visit>
void forEachPlatform(const IndexedSegment& where, Visit&& visit) {
    where.index.visitNodesAlong(where.segment, [&](const IndexNode& node) {
        // A true from the visitor ends this node's list and is returned to the index as the signal
        // to stop.
        for (const Platform* p : node.platforms)
            if (visit(*p)) return true;
        return false;
    });
}

// The platforms of the index nodes an area touches. They come in no particular order and may
// repeat, so every query below breaks ties by map order (the platforms' places in the list).
struct IndexedArea {
    const PlatformIndex& index;
    Rect area;
    bool mark;
};

template <class Visit>
void forEachPlatform(const IndexedArea& where, Visit&& visit) {
    where.index.visitNodes(where.area, where.mark, [&](const IndexNode& node) {
        for (const Platform* p : node.platforms)
            if (visit(*p)) return true;
        return false;
    });
}

// True when platform p comes before q in map order; nothing comes before the starting point.
bool earlier(const Platform* p, const Platform* q) {
    // Platforms lie in one list, so address order is map order. std::less gives a total order for
    // pointers, which the built-in < does not promise in general.
    return q != nullptr && std::less<const Platform*>()(p, q);
}

template <class Platforms>
TraceResult traceImpl(const Platforms& platforms, const Segment& segment, int flags) {
    // Starts as a miss that reaches the segment's full length; a hit then pulls the end point
    // back.
    TraceResult result;
    result.startX = segment.x1;
    result.startY = segment.y1;
    result.endX = segment.x2;
    result.endY = segment.y2;
    if ((flags & kTracePlatforms) == 0) return result;
    forEachPlatform(platforms, [&](const Platform& p) {
        SegmentHit hit = segmentVsPlatform(p, segment, flags);
        // A nearer hit wins. If two platforms are both hit at t = 0.5, the one earlier in the map
        // wins, whatever order the index delivers them in.
        if (hit.side != kHitNone &&
            (hit.t < result.platformT || (hit.t == result.platformT && earlier(&p, result.platform)))) {
            result.platformT = hit.t;
            result.t = hit.t;
            result.platform = &p;
            result.side = hit.side;
            result.endX = hit.x;
            result.endY = hit.y;
        }
        // The walk goes on after a hit, because a platform visited later may be nearer.
        return false;
    });
    return result;
}

template <class Platforms>
bool blockedImpl(const Platforms& platforms, const Segment& segment) {
    bool blocked = false;
    forEachPlatform(platforms, [&](const Platform& p) {
        // Each visit overwrites the answer, so the result depends on the walk ending at the first
        // hit.
        blocked = segmentVsPlatform(p, segment, kTracePlatforms).side != kHitNone;
        return blocked;
    });
    return blocked;
}

template <class Platforms>
SoldierStep moveImpl(const Platforms& platforms, const Rect& mapBounds, const Rect& oldBox,
                     const Rect& newBox, Vec2& position, Vec2& velocity) {
    SoldierStep step;
    // Starts as the full move. The horizontal and vertical edges are then corrected independently,
    // so one step can stop at a wall and a floor together.
    Rect candidate = newBox;
    bool stoppedHorizontally = false, stoppedVertically = false;
    float bounceX = 0, bounceY = 0;
    // The platforms behind the current candidate edges, for breaking ties by map order.
    const Platform* sideFrom = nullptr;
    const Platform* faceFrom = nullptr;
    forEachPlatform(platforms, [&](const Platform& p) {
        // Sweeps use the original boxes, not the corrected candidate. That keeps one platform's
        // contact from changing another's, so the visiting order does not matter.
        std::optional<SweepHit> contact = sweepBoxVsPlatform(p, oldBox, newBox);
        if (!contact) return false;
        // Each axis keeps the contact that moves the box least from where it started.
        auto nearerLeft = [&](float proposed) {
            // Starting at left 0 and aiming for 30, a wall at 26 proposes 10 and is taken; a wall
            // at 36 proposes 20 and is refused, since 20 is further than 10. The first contact has
            // to beat the full move itself.
            float d = std::fabs(proposed - oldBox.left), best = std::fabs(candidate.left - oldBox.left);
            if (!(d < best || (d == best && earlier(&p, sideFrom)))) return false;
            sideFrom = &p;
            return true;
        };
        auto nearerTop = [&](float proposed) {
            float d = std::fabs(proposed - oldBox.top), best = std::fabs(candidate.top - oldBox.top);
            if (!(d < best || (d == best && earlier(&p, faceFrom)))) return false;
            faceFrom = &p;
            return true;
        };
        switch (contact->side) {
            case kHitLeft:
                if (nearerLeft(p.left - kSoldierWidth)) {
                    // The far edge is rebuilt from the soldier's fixed width, so this function
                    // expects boxes made by soldierBox. The touching edge is copied from the
                    // platform and is exact.
                    candidate.left = p.left - kSoldierWidth;
                    candidate.right = p.left;
                    stoppedHorizontally = true;
                    step.wall = &p;
                }
                break;
            case kHitRight:
                if (nearerLeft(p.right)) {
                    candidate.left = p.right;
                    candidate.right = p.right + kSoldierWidth;
                    stoppedHorizontally = true;
                    step.wall = &p;
                }
                break;
            case kHitTop:
                // A top face stops only a falling box. A soldier at rest still qualifies, because
                // gravity is added before each step, and so standingOn is set again each time.
                if (velocity.y > 0 && nearerTop(p.top - kSoldierHeight)) {
                    candidate.top = p.top - kSoldierHeight;
                    candidate.bottom = p.top;
                    stoppedVertically = true;
                    // A bounce that is not a finite number throws nobody: the platform holds.
                    bool throws = std::isfinite(p.bounceX) && std::isfinite(p.bounceY);
                    // Overwritten by each nearer floor, so the bounce belongs to the floor that
                    // finally holds the box.
                    bounceX = throws ? p.bounceX : 0;
                    bounceY = throws ? p.bounceY : 0;
                    step.standingOn = &p;
                }
                break;
            case kHitBottom:
                // A platform without height stops a box only from above, so a soldier can jump up
                // through it.
                if (velocity.y < 0 && p.bottom != p.top && nearerTop(p.bottom)) {
                    candidate.top = p.bottom;
                    candidate.bottom = p.bottom + kSoldierHeight;
                    stoppedVertically = true;
                }
                break;
            default:
                break;
        }
        return false;
    });
    // Velocity is changed only after the walk, because the face cases above read velocity.y.
    // Clearing it at the first floor would make them refuse a nearer one.
    if (stoppedHorizontally) velocity.x = 0;
    if (stoppedVertically) velocity.y = 0;
    // Must follow the zeroing above, which would otherwise cancel the throw. A thrown soldier no
    // longer stands on the platform.
    if (bounceX != 0 || bounceY != 0) {
        step.standingOn = nullptr;
        velocity.y = bounceY;
    }
    position.x = candidate.left + (candidate.right - candidate.left) / 2;
    position.y = candidate.top + (candidate.bottom - candidate.top) / 2;
    // Compares the centre, not the feet, and strictly: with the bottom at 1000, a centre at
    // exactly 1000 has not fallen.
    step.fell = position.y > mapBounds.bottom;
    return step;
}

}  // namespace

// Finds where the segment enters the platform. Its direction picks one side face and one top or
// bottom face to try, the side first. On a miss the result carries the segment's own end point.
SegmentHit segmentVsPlatform(const Platform& p, const Segment& s, int flags) {
    const float x0 = s.x1, y0 = s.y1, x1 = s.x2, y1 = s.y2;
    SegmentHit none;
    none.x = x1;
    none.y = y1;
    // Rejects a segment with both ends beyond the same edge. The comparisons are strict, so one
    // that merely touches an edge is still tested.
    if ((x0 < p.left && x1 < p.left) || (x0 > p.right && x1 > p.right) || (y0 < p.top && y1 < p.top) ||
        (y0 > p.bottom && y1 > p.bottom))
        return none;
    // Infinite or NaN for a vertical segment; every comparison with it is then false.
    const float m = (y1 - y0) / (x1 - x0);
    SegmentHit hit;
    auto finish = [&](int side, float hx, float hy) {
        hit.side = side;
        hit.x = hx;
        hit.y = hy;
        hit.platform = &p;
        // The fraction of the segment covered before the hit: from (0, 0) to (10, 0) with a left
        // face at 4, t is 0.4.
        hit.t = distance(x0, y0, hx, hy) / distance(x0, y0, x1, y1);
        return hit;
    };
    if ((flags & kFacesOnly) == 0) {
        // Moving right, the face to meet is the left one. From (0, 0) to (10, 5) with the face at
        // x = 4, the slope is 0.5 and v is 2, a hit if 2 lies between top and bottom.
        if (x1 > x0) {
            if (p.left > x1) return none;
            float v = m * (p.left - x0) + y0;
            if (p.top <= v && v <= p.bottom) return finish(kHitLeft, p.left, v);
        } else {
            // Vertical segments come here too. Their slope is not finite, so v fails the range
            // test and the top and bottom faces decide.
            if (p.right < x1) return none;
            float v = m * (p.right - x0) + y0;
            if (p.top <= v && v <= p.bottom) return finish(kHitRight, p.right, v);
        }
    }
    if ((flags & kSidesOnly) != 0) return none;
    if (y1 > y0) {
        if (y1 < p.top) return none;
        // From (0, 0) to (5, 10) with the top at 4, the slope is 2 and u is 2. For a vertical
        // segment the division by infinity gives 0, so u is x0.
        float u = (p.top - y0) / m + x0;
        if (p.left <= u && u <= p.right) return finish(kHitTop, u, p.top);
    } else if (y1 <= p.bottom) {
        // Horizontal segments also arrive here. Dividing by their zero slope gives no finite u, so
        // they can hit side faces only.
        float u = (p.bottom - y0) / m + x0;
        if (p.left <= u && u <= p.right) return finish(kHitBottom, u, p.bottom);
    }
    return none;
}

// Reduces the moving box to the paths of its corners and keeps the earliest hit, reported as the
// box's centre at that moment. Both boxes must have the same size, as the half extents come from
// the old one.
std::optional<SweepHit> sweepBoxVsPlatform(const Platform& p, const Rect& oldBox, const Rect& newBox) {
    const float a = oldBox.left, b = oldBox.top, c = oldBox.right, d = oldBox.bottom;
    const float e = newBox.left, f = newBox.top, g = newBox.right, h = newBox.bottom;
    if ((b > p.bottom && f > p.bottom) || (d < p.top && h < p.top) || (a > p.right && e > p.right) ||
        (c < p.left && g < p.left))
        return std::nullopt;
    const float hw = (c - a) / 2, hh = (d - b) / 2;
    // Clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom left. The
    // tests and the kBack tables below use the same order.
    const Segment corners[4] = {{a, b, e, f}, {c, b, g, f}, {c, d, g, h}, {a, d, e, h}};

    // Which corners lead the move, and with which faces: a corner that trails on one axis can
    // only meet the faces of the other.
    CornerTest tests[4] = {kSkip, kSkip, kSkip, kSkip};
    const bool right = e > a, left = e<a, down = f> b, up = f < b;
    if (right && down) {
        // Going right and down, the top right corner can lead only into a side, the bottom left
        // only onto a face, and the bottom right into either. The top left trails on both axes and
        // is skipped.
        tests[1] = kSides, tests[2] = kBoth, tests[3] = kFaces;
    } else if (right && up) {
        tests[0] = kBoth, tests[1] = kBoth, tests[2] = kSides;
    } else if (left && down) {
        tests[0] = kSides, tests[2] = kFaces, tests[3] = kBoth;
    } else if (left && up) {
        tests[0] = kBoth, tests[1] = kBoth, tests[3] = kSides;
    } else if (!right && !left && down) {
        tests[2] = kBoth, tests[3] = kBoth;
    } else if (!right && !left && up) {
        tests[0] = kBoth, tests[1] = kBoth;
    } else if (!right && !left) {
        // Without movement each path has zero length and its slope is 0 / 0, so no range test
        // holds and no contact is reported.
        tests[0] = tests[1] = tests[2] = tests[3] = kBoth;
    }
    // A sideways move with no vertical movement tests nothing.

    int best = -1;
    SegmentHit bestHit;
    for (int i = 0; i < 4; ++i) {
        if (tests[i] == kSkip) continue;
        SegmentHit hit = segmentVsPlatform(p, corners[i], tests[i]);
        // The first tested corner is taken even if it missed, to have something to compare with.
        // On equal t the lower corner number stays.
        if (best < 0 || hit.t < bestHit.t) {
            best = i;
            bestHit = hit;
        }
    }
    // A hit at exactly t = 1 means the box ends touching the face without crossing it, which
    // counts as free. A further move into the face starts on it and meets it at t = 0.
    if (best < 0 || bestHit.side == kHitNone || bestHit.t == 1) return std::nullopt;
    // Signs that lead from a corner back to the centre. Corner 2 of a 16 by 24 box hitting at
    // (100, 50) gives the centre (92, 38).
    static constexpr float kBackX[4] = {1, -1, -1, 1};
    static constexpr float kBackY[4] = {1, 1, -1, -1};
    return SweepHit{&p, bestHit.side, bestHit.t, bestHit.x + kBackX[best] * hw,
                    bestHit.y + kBackY[best] * hh};
}

void boxVsPlatform(const Platform& p, Rect& box, PushOutResult& result) {
    // Shared edges are no overlap, so a box just pushed flush against a platform is not pushed by
    // it again. Without overlap, result keeps what an earlier platform wrote.
    if (!(box.right > p.left && box.left < p.right && box.bottom > p.top && box.top < p.bottom)) return;
    result.platform = &p;
    // Size is taken before any edge moves, so the push shifts the box without stretching it.
    const float w = box.right - box.left, h = box.bottom - box.top;
    const float bx = box.left + w / 2, by = box.top + h / 2;
    const float px = p.centreX(), py = p.centreY();
    const float height = p.bottom - p.top, width = p.right - p.left;
    // The box leaves along the axis where it sits further out, relative to the platform's size.
    // A platform without height is a floor and pushes vertically; one without width is a wall.
    bool vertical;
    // Zero sizes are handled first to keep them out of the divisions. With neither width nor
    // height the platform counts as a floor.
    if (height == 0)
        vertical = true;
    else if (width == 0)
        vertical = false;
    else
        vertical = std::fabs(by - py) * 100 / height > std::fabs(bx - px) * 100 / width;
    // For a platform 100 wide and 20 high centred at (50, 10) and a box centred at (60, 2), the
    // vertical share is 8 * 100 / 20 = 40 and the horizontal 10, so the box leaves through the
    // top.
    if (vertical) {
        if (by > py) {
            result.side = kHitBottom;
            box.top = p.bottom;
            box.bottom = p.bottom + h;
        } else {
            // Equal centres end up here, so a box level with the platform's middle is lifted onto
            // it.
            result.side = kHitTop;
            box.bottom = p.top;
            box.top = p.top - h;
            // Set only by a push upwards. A later push to another side replaces side and platform
            // but leaves this in place.
            result.standingOn = &p;
        }
    } else if (bx > px) {
        result.side = kHitRight;
        box.left = p.right;
        box.right = p.right + w;
    } else {
        // Equal centres on this axis push to the left.
        result.side = kHitLeft;
        box.right = p.left;
        box.left = p.left - w;
    }
}

PushOutResult pushOutBox(const PlatformIndex& index, Rect& box) {
    PushOutResult result;
    // The node is chosen for the box as it stands now, so it has to be checked again after each
    // correction. Without a node nothing is pushed.
    const IndexNode* node = index.nodeForBoxes(box, box);
    if (node == nullptr) return result;
    const IndexNode& root = index.root();
    const std::vector<const Platform*>& list = node->platforms;
    for (std::size_t i = 0; i < list.size(); ++i) {
        boxVsPlatform(*list[i], box, result);
        if (node != &root && !rectContains(node->rect, box)) {
            // The correction pushed the box out of the node: go on with the platforms after this
            // one in map order, as they may now be in its way.
            std::less<const Platform*> before;
            // Only platforms after the current one are taken from the root's list, so those
            // already handled do not push twice. This walk replaces the rest of the node's list,
            // hence the break.
            for (const Platform* p : root.platforms)
                if (before(list[i], p)) boxVsPlatform(*p, box, result);
            break;
        }
    }
    return result;
}

PushOutResult pushOutBox(std::span<const Platform> platforms, Rect& box) {
    PushOutResult result;
    // The box changes between visits, so the list order is part of the result and no platform may
    // end the walk early.
    forEachPlatform(platforms, [&](const Platform& p) {
        boxVsPlatform(p, box, result);
        return false;
    });
    return result;
}

bool segmentBlocked(const PlatformIndex& index, const Segment& segment) {
    // The segment is passed twice: once to choose the index nodes, once to be tested against their
    // platforms.
    return blockedImpl(IndexedSegment{index, segment}, segment);
}

bool segmentBlocked(std::span<const Platform> platforms, const Segment& segment) {
    return blockedImpl(platforms, segment);
}

bool pointInPlatform(std::span<const Platform> platforms, float x, float y) {
    bool inside = false;
    forEachPlatform(platforms, [&](const Platform& p) {
        // A flipped platform contains no point, since x cannot be at least left and at most right
        // when left is the greater.
        inside = p.left <= x && x <= p.right && p.top <= y && y <= p.bottom;
        return inside;
    });
    return inside;
}

TraceResult traceSegment(const PlatformIndex& index, const Segment& segment, int flags) {
    return traceImpl(IndexedSegment{index, segment}, segment, flags);
}

TraceResult traceSegment(std::span<const Platform> platforms, const Segment& segment, int flags) {
    return traceImpl(platforms, segment, flags);
}

// For the position (100, 100) the box runs from (92, 88) to (108, 112). moveImpl turns the box
// back into a position by taking its middle.
Rect soldierBox(Vec2 position) {
    return {position.x - kSoldierWidth / 2, position.y - kSoldierHeight / 2, position.x + kSoldierWidth / 2,
            position.y + kSoldierHeight / 2};
}

// Horizontal speed is replaced, so a soldier stops at once when no direction is given, while
// vertical speed builds up. Gravity also applies to a standing soldier: without that small
// downward part the sweep would test nothing on a sideways move and the floor would not register.
void applySoldierVelocity(Vec2& velocity, int moveDirection, bool crouched, float dt) {
    const float speed = crouched ? 1.0f : 1.8f;
    velocity.x = moveDirection == kMoveLeft ? -speed : moveDirection == kMoveRight ? speed : 0.0f;
    velocity.y = velocity.y + dt * kGravityPerTick;
}

SoldierStep moveSoldierBox(const PlatformIndex& index, const Rect& mapBounds, Vec2& position, Vec2& velocity,
                           float dt) {
    Rect oldBox = soldierBox(position);
    Rect newBox = rectMoved(oldBox, velocity.x * dt, velocity.y * dt);
    // The union of both boxes also covers the ground between them, so a platform passed within the
    // step is among those visited.
    return moveImpl(IndexedArea{index, rectUnion(oldBox, newBox), true}, mapBounds, oldBox, newBox, position,
                    velocity);
}

SoldierStep moveSoldierBox(std::span<const Platform> platforms, const Rect& mapBounds, Vec2& position,
                           Vec2& velocity, float dt) {
    Rect oldBox = soldierBox(position);
    Rect newBox = rectMoved(oldBox, velocity.x * dt, velocity.y * dt);
    // The same movement code as with the index, fed with the whole list; the tie-breaking by map
    // order in moveImpl is what lets the two agree.
    return moveImpl(platforms, mapBounds, oldBox, newBox, position, velocity);
}
