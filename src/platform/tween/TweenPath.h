#pragma once
// A path animation set up in the scene: the object moves from its start point through `points`,
// over `duration` seconds with an easing curve over the whole path. It plays forwards (toward the
// end) or backwards (toward the start), can pause, loop, and have its end value changed. It
// advances with the tweens (after LateUpdate) while its object is active and it is enabled.
//
// The start point is the object's position (in `space`) when the component wakes, unless set.
// Changing the end value rewinds the animation to its start, keeping it playing: a half-played
// path has no meaningful position once its end moved.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace eng::tween {

enum class PathType { Linear, CatmullRom };

class TweenPath : public Component {
  public:
    static constexpr std::string_view kTypeName = "TweenPath";

    std::vector<Vec3> points;  // after the start point; the last one is the end value
    bool relative = false;     // points are offsets from the start point
    Space space = Space::Local;
    PathType pathType = PathType::Linear;
    float duration = 1.f;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::None;
    int loops = 1;              // plays in all when playing forwards; -1 forever
    bool orientToPath = false;  // the object's forward follows the path
    bool autoPlay = false;      // plays forwards when first enabled
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;  // reached the end playing forwards (after its loops)
    std::function<void()> onRewind;    // reached the start playing backwards

    void playForward();
    void playBackwards();
    void play();  // resumes in the current direction
    void pause();
    void restart();
    void rewind();    // to the start, stopped
    void complete();  // to the end, stopped
    void setEndValue(Vec3 end);
    Vec3 endValue() const;
    void setStartPoint(Vec3 p);
    Vec3 startPoint() const { return start_; }

    float progress() const { return progress_; }  // 0 at the start, 1 at the end
    bool isPlaying() const { return moving_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isBackwards() const { return direction_ < 0; }
    // The point at a fraction of the path's length (no easing).
    Vec3 pointAt(float fraction) const;

    void Awake() override;
    void OnEnable() override;

    // Called by the tween engine once per frame.
    void advance(float dt);

    static void reflect(TypeBuilder<TweenPath>& b);

  private:
    void applyPosition();
    void rebuild() const;
    Vec3 nodeAt(size_t i) const;

    Vec3 start_{};
    float progress_ = 0;
    int direction_ = 1;
    bool moving_ = false;
    bool paused_ = false;
    bool returning_ = false;  // the way back of a forward ping-pong
    int playsDone_ = 0;
    bool autoPlayed_ = false;

    // Cached geometry: nodes and cumulative lengths of the sampled curve.
    mutable std::vector<Vec3> cachedPoints_;
    mutable Vec3 cachedStart_{};
    mutable bool cachedRelative_ = false;
    mutable PathType cachedType_ = PathType::Linear;
    mutable bool cacheValid_ = false;
    mutable std::vector<Vec3> samples_;
    mutable std::vector<float> lengths_;
};

}  // namespace eng::tween
