/*
 * Lays an object out around blocked screen areas. A layout converts the areas into the parent's
 * units, works out the rect the design gives the object, and picks a move and a scale by mode.
 * Fill and Fit choose among the rectangles freeRects finds; Shift tries edge-to-edge moves
 * instead. The result goes into the RectPlacement and the local scale, from which childFrame
 * computes the drawn frame. Since that overwrites the placement it began with, each run starts
 * from the copy in design_, and repeating it every frame adds up no moves.
 */
#include "platform/ui/KeepClear.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Layout.h"

namespace eng::ui {
namespace {

// Edges closer than this count as touching, so rounding does not turn a rect placed exactly
// against an area into an overlap. It is also the smallest scale Fill uses.
constexpr float kEps = 1e-3f;
// Enough for the few areas a screen has; more are ignored.
constexpr size_t kMaxBlocked = 15;

float right(const Rect& r) {
    return r.x + r.width;
}
float top(const Rect& r) {
    return r.y + r.height;
}
bool inside(const Rect& r, const Rect& bounds) {
    return r.x >= bounds.x - kEps && r.y >= bounds.y - kEps && right(r) <= right(bounds) + kEps &&
           top(r) <= top(bounds) + kEps;
}
bool contains(const Rect& outer, const Rect& inner) {
    return inside(inner, outer);
}
bool clear(const Rect& r, const std::vector<Rect>& blocked) {
    return std::none_of(blocked.begin(), blocked.end(), [&](const Rect& b) { return overlaps(r, b); });
}
Vec2 centreOf(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < right(b) - kEps && b.x < right(a) - kEps && a.y < top(b) - kEps && b.y < top(a) - kEps;
}

// Tries each pair of x edges as a column and collects the free gaps in it, then drops rects that
// lie in others. With bounds 100 by 50 and an area {40, 0, 20, 10}, the edges are 0, 40, 60 and
// 100, and three rects remain: {0, 0, 40, 50}, {0, 10, 100, 40} and {60, 0, 40, 50}.
void freeRects(const Rect& bounds, const std::vector<Rect>& blocked, std::vector<Rect>& out) {
    out.clear();
    if (bounds.width <= kEps || bounds.height <= kEps) return;
    const size_t n = std::min(blocked.size(), kMaxBlocked);
    // Every maximal free rect spans between two of these x's: the bounds' and the areas' edges.
    std::array<float, 2 * kMaxBlocked + 2> xs{};
    size_t nx = 0;
    xs[nx++] = bounds.x;
    xs[nx++] = right(bounds);
    for (size_t i = 0; i < n; ++i)
        for (float x : {blocked[i].x, right(blocked[i])})
            if (x > bounds.x + kEps && x < right(bounds) - kEps) xs[nx++] = x;
    std::sort(xs.begin(), xs.begin() + static_cast<long>(nx));
    // Nearly equal edges are merged, or they would form columns of almost no width.
    nx = static_cast<size_t>(std::unique(xs.begin(), xs.begin() + static_cast<long>(nx),
                                         [](float a, float b) { return std::fabs(a - b) <= kEps; }) -
                             xs.begin());

    struct Span {
        float lo, hi;
    };
    std::array<Span, kMaxBlocked> spans{};
    for (size_t i = 0; i < nx; ++i)
        for (size_t j = i + 1; j < nx; ++j) {
            const float x0 = xs[i], x1 = xs[j];
            // The areas over this column, as spans of y; the gaps between them are free.
            size_t ns = 0;
            for (size_t k = 0; k < n; ++k) {
                const Rect& b = blocked[k];
                if (b.x < x1 - kEps && right(b) > x0 + kEps) spans[ns++] = {b.y, top(b)};
            }
            std::sort(spans.begin(), spans.begin() + static_cast<long>(ns),
                      [](const Span& a, const Span& b) { return a.lo < b.lo; });
            // y is the top of what is blocked so far. Taking the max with each span's hi handles
            // overlapping and nested areas, and the extra round at k == ns adds the gap up to the
            // top of the bounds.
            float y = bounds.y;
            for (size_t k = 0; k <= ns; ++k) {
                const float end = k < ns ? std::min(spans[k].lo, top(bounds)) : top(bounds);
                if (end - y > kEps) out.push_back({x0, y, x1 - x0, end - y});
                if (k < ns) y = std::max(y, spans[k].hi);
            }
        }
    // Keep only the rects no other one contains (of equal ones, the first).
    std::vector<Rect>::size_type keep = 0;
    // Two equal rects contain each other; the j < i test lets only the later one be dropped, where
    // otherwise both would go.
    for (size_t i = 0; i < out.size(); ++i) {
        bool covered = false;
        for (size_t j = 0; j < out.size() && !covered; ++j)
            if (j != i && contains(out[j], out[i]) && (!contains(out[i], out[j]) || j < i)) covered = true;
        if (!covered) out[keep++] = out[i];
    }
    out.resize(keep);
}

void KeepClear::layout() {
    layout(screenSize());
}

void KeepClear::layout(Vec2 screen) {
    auto* pl = uiFind<RectPlacement>(gameObject(), kPlacement);
    if (!pl) return;
    // Taken once, before the first write to the placement. Later edits to the placement by other
    // code are overwritten from this copy.
    if (!captured_) {
        design_ = {pl->anchorMin, pl->anchorMax, pl->pivot, pl->anchoredPosition, pl->sizeDelta};
        captured_ = true;
    }
    Frame pf;
    pf.local = {0, 0, screen.x, screen.y};
    if (Transform* parent = transform().parent()) pf = frameOf(parent->gameObject(), screen);
    // The scales divide the areas below, so a parent with a zero or negative scale gets no layout.
    if (pf.sx <= 0 || pf.sy <= 0) return;

    // The areas in the parent's units.
    screenAreas_.clear();
    if (areas) areas(screen, screenAreas_);
    blocked_.clear();
    for (const Rect& a : screenAreas_) {
        // The inverse of the mapping in Frame::screen. With scale 2, offset 100 and margin 8, an
        // area at x 300 and 50 wide starts at 100 in the parent; widened, it is at 92 and 41 wide.
        const float x0 = (a.x - pf.tx) / pf.sx, y0 = (a.y - pf.ty) / pf.sy;
        blocked_.push_back(
            {x0 - margin, y0 - margin, a.width / pf.sx + 2 * margin, a.height / pf.sy + 2 * margin});
    }

    // Where the design puts the object in its parent (as Layout places it, at scale 1). The
    // transform's offset is an animation's (a slide, a bob) and moves the object on top of this.
    const Rect& R = pf.local;
    // The same sums as in childFrame, without the local position; the two must stay in step. In a
    // 1280 by 720 parent, anchors and pivot at (0.5, 0), position (0, 20) and size (200, 60) give
    // D = {540, 20, 200, 60}.
    const Vec2 span{design_.anchorMax.x - design_.anchorMin.x, design_.anchorMax.y - design_.anchorMin.y};
    const Vec2 size{R.width * span.x + design_.sizeDelta.x, R.height * span.y + design_.sizeDelta.y};
    const Vec2 anchor{R.x + R.width * (design_.anchorMin.x + span.x * design_.pivot.x),
                      R.y + R.height * (design_.anchorMin.y + span.y * design_.pivot.y)};
    const Vec2 pivotAt{anchor.x + design_.anchoredPosition.x, anchor.y + design_.anchoredPosition.y};
    const Rect D{pivotAt.x - design_.pivot.x * size.x, pivotAt.y - design_.pivot.y * size.y, size.x, size.y};

    Vec2 moveBy{};
    float s = 1;
    switch (mode) {
        case Mode::Fill: {
            freeRects(R, blocked_, free_);
            Rect F = R;
            float best = -1, bestArea = -1;
            for (const Rect& f : free_) {
                const float sc = std::min({1.f, minSize.x > 0 ? f.width / minSize.x : 1.f,
                                           minSize.y > 0 ? f.height / minSize.y : 1.f});
                const float area = f.width * f.height;
                // The larger scale wins, and area decides between scales that are equal within the
                // tolerance.
                if (sc > best + kEps || (sc > best - kEps && area > bestArea)) {
                    best = sc;
                    bestArea = area;
                    F = f;
                }
            }
            // No free rect at all: the object takes the whole parent, areas included.
            if (best < 0)
                best = std::min({1.f, minSize.x > 0 ? R.width / minSize.x : 1.f,
                                 minSize.y > 0 ? R.height / minSize.y : 1.f});
            s = std::max(best, kEps);
            // With anchors and pivot in the parent's lower corner, the position is a plain offset
            // from it and scaling leaves that corner in place.
            pl->anchorMin = pl->anchorMax = pl->pivot = {0, 0};
            pl->anchoredPosition = {F.x - R.x, F.y - R.y};
            // Divided by the scale so that the drawn size is F again. For a minSize of 1000 by 600
            // and F of 800 by 600, s is 0.8, the size is 1000 by 750, and it is drawn at 800 by
            // 600.
            pl->sizeDelta = {F.width / s, F.height / s};
            scale_ = s;
            const Vec3 ls = transform().localScale();
            transform().setLocalScale({s, s, ls.z});
            return;
        }
        case Mode::Fit: {
            // The design place is free, so s stays 1 and moveBy zero, and the code after the
            // switch puts the design back.
            if (inside(D, R) && clear(D, blocked_)) break;
            freeRects(R, blocked_, free_);
            float best = -1, bestDist = 0;
            Vec2 at = centreOf(D);
            for (const Rect& f : free_) {
                const float sc = std::min(
                    {1.f, size.x > 0 ? f.width / size.x : 1.f, size.y > 0 ? f.height / size.y : 1.f});
                // The nearest place in f for the object's centre at that scale.
                const Vec2 half{size.x * sc / 2, size.y * sc / 2}, c = centreOf(D);
                // Keeps the whole rect in f: with f from 0 to 200 and a width of 120, a centre at
                // 170 becomes 140. The inner max keeps the upper limit from rounding below the
                // lower one, which std::clamp does not allow.
                const Vec2 p{std::clamp(c.x, f.x + half.x, std::max(f.x + half.x, right(f) - half.x)),
                             std::clamp(c.y, f.y + half.y, std::max(f.y + half.y, top(f) - half.y))};
                const float dist = (p - c).magnitude();
                if (sc > best + kEps || (sc > best - kEps && dist < bestDist)) {
                    best = sc;
                    bestDist = dist;
                    at = p;
                }
            }
            // Without a free rect best is still -1, and the object stays at its design place in
            // full size.
            if (best <= 0) break;
            s = best;
            // Scaling is about the pivot: place the pivot so that the scaled rect is centred at `at`.
            const Vec2 offset{(0.5f - design_.pivot.x) * size.x, (0.5f - design_.pivot.y) * size.y};
            const Vec2 designPivot = centreOf(D) - offset;
            moveBy = (at - offset * s) - designPivot;
            break;
        }
        case Mode::Shift: {
            if (inside(D, R) && clear(D, blocked_)) break;
            // Moves that put an edge against an area's edge or the parent's, on each axis.
            std::array<float, 2 * kMaxBlocked + 3> dxs{}, dys{};
            size_t nx = 0, ny = 0;
            dxs[nx++] = 0;
            dys[ny++] = 0;
            dxs[nx++] = R.x - D.x;
            dxs[nx++] = right(R) - right(D);
            dys[ny++] = R.y - D.y;
            dys[ny++] = top(R) - top(D);
            // Each area adds two moves per axis, so this limit keeps the count within the arrays.
            // clear still tests a move against all areas.
            for (size_t i = 0; i < std::min(blocked_.size(), kMaxBlocked - 1); ++i) {
                const Rect& b = blocked_[i];
                dxs[nx++] = b.x - right(D);
                dxs[nx++] = right(b) - D.x;
                dys[ny++] = b.y - top(D);
                dys[ny++] = top(b) - D.y;
            }
            float bestCost = -1;
            for (size_t i = 0; i < nx; ++i)
                for (size_t j = 0; j < ny; ++j) {
                    const Rect moved{D.x + dxs[i], D.y + dys[j], D.width, D.height};
                    if (!inside(moved, R) || !clear(moved, blocked_)) continue;
                    // Distance is the sum of both axes. A move must be cheaper by more than the
                    // tolerance to replace an earlier one; if none fits, moveBy stays zero.
                    const float cost = std::fabs(dxs[i]) + std::fabs(dys[j]);
                    if (bestCost < 0 || cost < bestCost - kEps) {
                        bestCost = cost;
                        moveBy = {dxs[i], dys[j]};
                    }
                }
            break;
        }
    }
    pl->anchorMin = design_.anchorMin;
    pl->anchorMax = design_.anchorMax;
    pl->pivot = design_.pivot;
    pl->sizeDelta = design_.sizeDelta;
    pl->anchoredPosition = design_.anchoredPosition + moveBy;
    // Shift writes the scale only when the last layout left another one, such as after a change
    // from Fill, so otherwise a scale set elsewhere survives. Fit writes it every time.
    if (mode == Mode::Fit || scale_ != s) {
        const Vec3 ls = transform().localScale();
        transform().setLocalScale({s, s, ls.z});
    }
    scale_ = s;
}

}  // namespace eng::ui
