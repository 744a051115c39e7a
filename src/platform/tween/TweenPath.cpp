/*
 * Moves an object along a line or curve through its nodes and keeps the playback state for it. The
 * play methods only set direction and flags; advance(), called once per frame by the tween engine,
 * turns time into progress_, and applyPosition() eases that and asks pointAt() for the place.
 * pointAt() measures by length along a cached list of samples, so speed does not depend on how the
 * nodes are spaced. The cache is rebuilt on demand when its inputs differ.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace eng::tween {
namespace {

// A curve through n nodes takes (n - 1) * 16 + 1 samples, so three nodes give 33.
constexpr int kSamplesPerSegment = 16;

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

}  // namespace

// Operations are looked up by these strings, for example by Tween::setOnComplete, so they are
// separate from the method names.
void TweenPath::reflect(TypeBuilder<TweenPath>& b) {
    b.op("PlayForward", &TweenPath::playForward)
        .op("PlayBackwards", &TweenPath::playBackwards)
        .op("Play", &TweenPath::play)
        .op("Pause", &TweenPath::pause)
        .op("Restart", &TweenPath::restart)
        .op("Rewind", &TweenPath::rewind)
        .op("Complete", &TweenPath::complete)
        .field("duration", &TweenPath::duration)
        .field("progress", ValueKind::Float, [](const TweenPath& p) { return Value(p.progress()); })
        .field("playing", ValueKind::Bool, [](const TweenPath& p) { return Value(p.isPlaying()); });
}

void TweenPath::Awake() {
    start_ = space == Space::World ? transform().position() : transform().localPosition();
}

void TweenPath::OnEnable() {
    TweenEngine::of(gameObject().engine()).addPath(*this);
    // Registration is repeated on each enable because the engine drops disabled paths, but
    // autoplay happens once; a path disabled halfway goes on from its old progress.
    if (autoPlay && !autoPlayed_) {
        autoPlayed_ = true;
        playForward();
    }
}

void TweenPath::setStartPoint(Vec3 p) {
    start_ = p;
    cacheValid_ = false;
}

// Node 0 is the start point and node i is points[i - 1], so there is one node more than there are
// points.
Vec3 TweenPath::nodeAt(size_t i) const {
    if (i == 0) return start_;
    Vec3 p = points[i - 1];
    return relative ? start_ + p : p;
}

void TweenPath::rebuild() const {
    // The inputs are compared by value because `points`, `relative` and `pathType` are public and
    // can change without any call.
    if (cacheValid_ && cachedPoints_ == points && cachedStart_ == start_ && cachedRelative_ == relative &&
        cachedType_ == pathType)
        return;
    cachedPoints_ = points;
    cachedStart_ = start_;
    cachedRelative_ = relative;
    cachedType_ = pathType;
    cacheValid_ = true;
    samples_.clear();
    lengths_.clear();
    const size_t n = points.size() + 1;
    // Two nodes with mirrored ends would give a straight line anyway, so they take the simple
    // branch, as does a lone start point.
    if (pathType == PathType::Linear || n < 3) {
        for (size_t i = 0; i < n; ++i) samples_.push_back(nodeAt(i));
    } else {
        // The curve passes through every node; the ends are extended by mirroring.
        auto node = [&](long i) {
            // With nodes at 0 and 4, the node before the first is placed at -4, so the curve
            // leaves the start heading for the next node.
            if (i < 0) return nodeAt(0) * 2.f - nodeAt(1);
            if (i >= static_cast<long>(n)) return nodeAt(n - 1) * 2.f - nodeAt(n - 2);
            return nodeAt(static_cast<size_t>(i));
        };
        samples_.push_back(nodeAt(0));
        for (long s = 0; s + 1 < static_cast<long>(n); ++s)
            for (int k = 1; k <= kSamplesPerSegment; ++k)
                samples_.push_back(catmullRom(node(s - 1), node(s), node(s + 1), node(s + 2),
                                              static_cast<float>(k) / kSamplesPerSegment));
    }
    float total = 0;
    lengths_.push_back(0);
    for (size_t i = 1; i < samples_.size(); ++i) {
        // lengths_[i] is the distance from the start to samples_[i]. It never decreases, which the
        // binary search in pointAt() relies on.
        total += distance(samples_[i - 1], samples_[i]);
        lengths_.push_back(total);
    }
}

Vec3 TweenPath::pointAt(float fraction) const {
    rebuild();
    if (samples_.size() == 1) return samples_[0];
    const float total = lengths_.back();
    if (total <= 0) return samples_.back();
    // Overshooting curves run past the ends along the first and last segments.
    const float d = fraction * total;
    // Finds the first sample beyond d. For lengths 0, 3, 10 and fraction 0.5, d = 5 gives i = 2
    // and t = 2/7. At fraction 1 the search runs off the end and is held at the last segment, with
    // t = 1.
    size_t i = 1;
    if (d > 0)
        i = std::min<size_t>(
            static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin()),
            samples_.size() - 1);
    const float seg = lengths_[i] - lengths_[i - 1];
    const float t = seg > 0 ? (d - lengths_[i - 1]) / seg : 0.f;
    return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * t;
}

// Given in the same form as `points`: an offset from the start when `relative` is set. Without
// points that is a zero offset, or the start itself.
Vec3 TweenPath::endValue() const {
    return points.empty() ? (relative ? Vec3{} : start_) : points.back();
}

void TweenPath::applyPosition() {
    const float e = evaluate(ease, progress_);
    Vec3 p = pointAt(e);
    Transform& t = transform();
    if (orientToPath) {
        const float step = 0.01f;
        Vec3 a = pointAt(std::max(0.f, e - step)), b = pointAt(std::min(1.f, e + step));
        // Flipped when the object travels toward the start, either playing backwards or on a
        // ping-pong's way back, so it faces where it is going.
        Vec3 dir = (b - a) * ((direction_ < 0) != returning_ ? -1.f : 1.f);
        // Too short a difference gives no usable direction, so the rotation stays as it is.
        if (dir.sqrMagnitude() > 1e-10f) {
            Quat q = Quat::lookRotation(dir);
            if (space == Space::World)
                t.setRotation(q);
            else
                t.setLocalRotation(q);
        }
    }
    if (space == Space::World)
        t.setPosition(p);
    else
        t.setLocalPosition(p);
}

void TweenPath::playForward() {
    direction_ = 1;
    returning_ = false;
    paused_ = false;
    // A call during a running loop keeps the plays already counted; only a standing path starts
    // counting afresh.
    if (!moving_) playsDone_ = 0;
    moving_ = progress_ < 1;
}

// Loops play no part in this direction. If the path is already at its start, nothing moves and
// onRewind is not called.
void TweenPath::playBackwards() {
    direction_ = -1;
    returning_ = false;
    paused_ = false;
    moving_ = progress_ > 0;
}

void TweenPath::play() {
    paused_ = false;
    // A path paused in motion keeps its direction and ping-pong half; a standing one moves only if
    // there is way left ahead.
    if (!moving_) moving_ = direction_ > 0 ? progress_ < 1 : progress_ > 0;
}

void TweenPath::pause() {
    paused_ = true;
}

void TweenPath::restart() {
    progress_ = 0;
    playsDone_ = 0;
    returning_ = false;
    direction_ = 1;
    paused_ = false;
    moving_ = true;
    applyPosition();
}

void TweenPath::rewind() {
    progress_ = 0;
    playsDone_ = 0;
    returning_ = false;
    moving_ = false;
    applyPosition();
}

// Skips any remaining loops, and calls onComplete even if the path was standing still.
void TweenPath::complete() {
    progress_ = 1;
    returning_ = false;
    moving_ = false;
    applyPosition();
    if (onComplete) onComplete();
}

void TweenPath::setEndValue(Vec3 end) {
    if (points.empty())
        points.push_back(end);
    else
        points.back() = end;
    progress_ = 0;
    playsDone_ = 0;
    returning_ = false;
    if (moving_) moving_ = direction_ > 0;  // playing backwards from the start has nowhere to go
    applyPosition();
}

// Works in fractions of the path. With duration 1, progress 0.9 and dt 0.3, a ping-pong reaches
// the end with 0.2 left over and finishes the frame at 0.8 on its way back; a Restart loop
// finishes at 0.2.
void TweenPath::advance(float dt) {
    if (!moving_ || paused_) return;
    // A span of 2 passes either end from any position, so a zero duration completes a play in one
    // frame.
    const float span = duration > 0 ? dt / duration : 2.f;
    // Loops and ping-pongs can turn around within one frame; the leftover time is kept.
    float left = span;
    // At most 64 turns per frame; time beyond that is dropped.
    for (int guard = 0; guard < 64 && moving_; ++guard) {
        const int sign = direction_ * (returning_ ? -1 : 1);
        float next = progress_ + sign * left;
        if (next > 0 && next < 1) {
            progress_ = next;
            break;
        }
        left = sign > 0 ? next - 1 : -next;
        progress_ = sign > 0 ? 1.f : 0.f;
        if (direction_ < 0) {
            moving_ = false;
            applyPosition();
            if (onRewind) onRewind();
            return;
        }
        // Playing forwards: a play ends at the end, or back at the start on a ping-pong's way back.
        ++playsDone_;
        const bool more = loopType != LoopType::None && (loops < 0 || playsDone_ < loops);
        if (!more) {
            // The state is settled before the callback and nothing is touched after it, so
            // onComplete may restart the path.
            moving_ = false;
            applyPosition();
            if (onComplete) onComplete();
            return;
        }
        if (loopType == LoopType::Restart)
            progress_ = 0;
        else
            returning_ = !returning_;
        // No time is used up at zero duration, so it stops after one play per frame instead of
        // turning until the guard runs out.
        if (duration <= 0) break;
    }
    applyPosition();
}

}  // namespace eng::tween
