/*
 * Changes scene objects and plain values over time, one step per frame. A starting function takes
 * an Entry from the engine, sets its goal and installs callbacks: begin, where the start must be
 * read from the object, and apply, which writes the result for an eased fraction. step() runs from
 * the engine's late hooks, advances the live entries, moves the dead ones to a spare list and then
 * advances the enabled paths. Callers hold an engine pointer and an id, and the entry is looked up
 * again on each call. Cancelling only sets a flag, so callbacks may do it while step() is looping.
 */
#include "platform/tween/Tween.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenPath.h"

namespace eng::tween {
namespace {

float& component(Vec3& v, Axis a) {
    return a == Axis::X ? v.x : a == Axis::Y ? v.y : v.z;
}

// No clamp on t: back and elastic curves hand in fractions outside [0, 1], and clamping would cut
// off their overshoot. From 0 to 10, t = 1.1 gives 11.
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

Vec3 readPosition(const Transform& t, Space s) {
    return s == Space::World ? t.position() : t.localPosition();
}
void writePosition(Transform& t, Space s, Vec3 p) {
    if (s == Space::World)
        t.setPosition(p);
    else
        t.setLocalPosition(p);
}
Quat readRotation(const Transform& t, Space s) {
    return s == Space::World ? t.rotation() : t.localRotation();
}
void writeRotation(Transform& t, Space s, Quat q) {
    if (s == Space::World)
        t.setRotation(q);
    else
        t.setLocalRotation(q);
}

}  // namespace

// ---------------------------------------------------------------- handle

Entry* Tween::entry() const {
    // A default-constructed handle has no engine, and find() returns null for dead or unknown ids,
    // so the setters and controls below do nothing in either case.
    return engine_ ? engine_->find(id_) : nullptr;
}

Tween& Tween::setDelay(float seconds) {
    // Once the tween has started its delay is spent, so a later call is ignored. Before that, the
    // call replaces whatever is left of the wait. Negative delays become 0.
    if (Entry* e = entry(); e && !e->started) e->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::setEase(Ease ease) {
    if (Entry* e = entry()) e->ease = ease;
    return *this;
}
Tween& Tween::setLoops(LoopType type, int count) {
    if (Entry* e = entry()) {
        e->loop = type;
        // Holds the plays still to come, so on a running tween the count begins with the current
        // play. LoopType::None ignores `count` and gives 1, a negative count becomes -1 and 0 is
        // raised to 1.
        e->playsLeft = type == LoopType::None ? 1 : (count < 0 ? -1 : std::max(1, count));
    }
    return *this;
}
Tween& Tween::setIgnoreTimeScale(bool on) {
    if (Entry* e = entry()) e->ignoreTimeScale = on;
    return *this;
}
Tween& Tween::setOnComplete(std::function<void()> fn) {
    if (Entry* e = entry()) e->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::setOnComplete(GameObject& target, std::string_view op, Value arg) {
    Entry* e = entry();
    if (!e) return *this;
    bool known = std::any_of(target.components().begin(), target.components().end(),
                             [&](const Component* c) { return c->type().op(op) != nullptr; });
    // An unknown name is only logged; the callback is installed all the same.
    if (!known)
        Log::error(
            fmt::format("Tween completion: no component of \"{}\" has an operation \"{}\"", target.name, op));
    // The callback can run long after this call, so it owns a copy of the name, which `op` merely
    // views, and holds an ObjRef instead of a pointer so that a target destroyed meanwhile is
    // skipped.
    e->onComplete = [ref = ObjRef(&target), name = std::string(op), arg = std::move(arg)] {
        if (GameObject* go = ref.get(); go && !go->isDestroying()) go->SendMessage(name, arg);
    };
    return *this;
}
bool Tween::alive() const {
    Entry* e = entry();
    return e && !e->dead;
}
bool Tween::paused() const {
    Entry* e = entry();
    return e && !e->dead && e->paused;
}
void Tween::cancel() {
    // The entry stays in entries_ until the sweep at the end of step().
    if (Entry* e = entry()) e->dead = true;
}
void Tween::pause() {
    if (Entry* e = entry()) e->paused = true;
}
void Tween::resume() {
    if (Entry* e = entry()) e->paused = false;
}

// ---------------------------------------------------------------- engine

TweenEngine::TweenEngine(Engine& e) : engine_(&e) {
    e.lateHooks().add([this] { step(); });
}

TweenEngine& TweenEngine::of(Engine& e) {
    return e.service<TweenEngine>();
}

// The caller fills in the returned entry. The reference, and the pointers that callbacks capture
// from it, stay valid while entries_ grows, because the vector holds unique_ptrs and the entries
// themselves do not move. A reused entry gets a new id, so handles to its earlier tween no longer
// match.
Entry& TweenEngine::add(GameObject* owner, Entry::Channel channel, float duration) {
    std::unique_ptr<Entry> e;
    if (spare_.empty()) {
        e = std::make_unique<Entry>();
    } else {
        e = std::move(spare_.back());
        spare_.pop_back();
        *e = Entry{};
    }
    e->id = next_++;
    // Id 0 belongs to default handles and blank entries, so the counter skips it when it wraps.
    if (next_ == 0) next_ = 1;
    e->target = owner;
    // A null target alone could mean no owner or a destroyed one; this flag lets step() tell a
    // free-standing value tween from one whose object is gone.
    e->owned = owner != nullptr;
    e->channel = channel;
    e->duration = std::max(0.f, duration);
    entries_.push_back(std::move(e));
    return *entries_.back();
}

Entry* TweenEngine::find(TweenId id) {
    // Handles are mostly used right after the tween starts, so search from the newest.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if ((*it)->id == id) return (*it)->dead ? nullptr : it->get();
    return nullptr;
}

// Waits out the delay, captures the start, then runs as many plays as the time covers. In an
// endless Restart loop of 0.5 s with `elapsed` at 1.2, two plays end (1.2 to 0.7 to 0.2) and the
// third is applied at p = 0.4.
void TweenEngine::advance(Entry& e, float dt) {
    if (!e.started) {
        // With 0.1 s of delay left and dt = 0.25, the delay falls to -0.15 and the tween starts
        // 0.15 s in.
        e.delay -= dt;
        if (e.delay > 0) return;
        dt = -e.delay;  // time left over after the delay counts toward the tween
        e.delay = 0;
        e.started = true;
        if (e.begin) e.begin();
    }
    e.elapsed += dt;
    for (;;) {
        // The begin callback, or the apply that closed the previous play, may have cancelled this
        // tween.
        if (e.dead) return;
        // A zero duration counts as already finished, which also avoids dividing by zero.
        float p = e.duration > 0 ? e.elapsed / e.duration : 1.f;
        if (p < 1) {
            // The way back retraces the curve instead of easing afresh: a quarter into the return,
            // InQuad is given 0.75 and yields 0.5625.
            e.apply(evaluate(e.ease, e.backwards ? 1 - p : p));
            return;
        }
        // One play is over: land exactly on its end.
        e.apply(e.backwards ? 0.f : 1.f);
        // Endless tweens hold -1, which is not decremented and so does not meet the test for 0
        // below.
        if (e.playsLeft > 0) --e.playsLeft;
        if (e.loop == LoopType::None || e.playsLeft == 0) {
            // Marked before the callback runs, so the tween's own handle already finds nothing and
            // a setOnComplete call from inside cannot replace the function being executed.
            e.dead = true;
            if (e.onComplete) e.onComplete();
            return;
        }
        // Carries the overrun into the next play, so loops do not drift with the frame length.
        e.elapsed = e.duration > 0 ? e.elapsed - e.duration : 0;
        if (e.loop == LoopType::PingPong) e.backwards = !e.backwards;
        // A zero-length looping tween plays once per frame.
        if (e.duration <= 0) return;
    }
}

void TweenEngine::step() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Tweens started by callbacks during this pass begin next frame.
    const size_t n = entries_.size();
    // Loops by index because a callback that starts a tween can reallocate entries_.
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        // Tested ahead of the pause check, so a paused tween whose object is gone is still
        // dropped.
        if (e.owned) {
            GameObject* go = e.target.get();
            if (!go || go->isDestroying()) {
                e.dead = true;  // the object went away: stop quietly
                continue;
            }
        }
        if (e.paused) continue;
        // A throwing callback ends its own tween only; the rest of the pass goes on.
        try {
            advance(e, e.ignoreTimeScale ? unscaled : scaled);
        } catch (...) {
            e.dead = true;
            engine_->reportException(nullptr, "tween", std::current_exception());
        }
    }
    // Finished entries are kept for the next tweens (their callbacks let go of what they hold).
    size_t kept = 0;
    for (auto& e : entries_) {
        if (e->dead) {
            *e = Entry{};
            e->dead = true;
            spare_.push_back(std::move(e));
        } else {
            // Survivors slide down in order, so of several tweens writing the same property the
            // one started last still writes last. Before the first gap this moves a unique_ptr
            // onto itself, which leaves it intact.
            entries_[kept++] = std::move(e);
        }
    }
    entries_.resize(kept);

    // The size is read again on each turn, so a path added by a callback during this loop is
    // advanced in the same pass. Destroyed or disabled paths are blanked here and erased
    // afterwards, which keeps the indices steady; OnEnable registers a path again.
    for (size_t i = 0; i < paths_.size(); ++i) {
        auto* p = static_cast<TweenPath*>(engine_->component(paths_[i]));
        if (!p || p->isDestroying() || !p->isActiveAndEnabled()) {
            paths_[i] = {};
            continue;
        }
        try {
            p->advance(p->ignoreTimeScale ? unscaled : scaled);
        } catch (...) {
            // Unlike a tween, a path that throws stays registered and is advanced again next
            // frame.
            engine_->reportException(p, "path", std::current_exception());
        }
    }
    std::erase_if(paths_, [](Handle h) { return h.isNull(); });
}

void TweenEngine::cancel(const GameObject& go) {
    for (auto& e : entries_)
        if (e->owned && e->target.handle() == go.handle()) e->dead = true;
    // Paths are paused, not ended: they keep their progress, and play() carries on from there.
    for (Handle h : paths_)
        if (auto* p = static_cast<TweenPath*>(engine_->component(h)); p && &p->gameObject() == &go)
            p->pause();
}

void TweenEngine::cancelChannel(const GameObject& go, Entry::Channel channel) {
    for (auto& e : entries_)
        if (e->owned && e->channel == channel && e->target.handle() == go.handle()) e->dead = true;
}

void TweenEngine::setPaused(const GameObject& go, bool paused) {
    for (auto& e : entries_)
        if (e->owned && e->target.handle() == go.handle()) e->paused = paused;
    // Goes through the components because paths_ drops disabled paths, which have to be reached
    // too.
    for (Component* c : go.components())
        if (auto* p = dynamic_cast<TweenPath*>(c)) {
            if (paused)
                p->pause();
            else
                p->play();
        }
}

// Tweens that are paused or waiting out a delay count; a paused path does not, as isPlaying() is
// false for it.
bool TweenEngine::isTweening(const GameObject& go) const {
    for (auto& e : entries_)
        if (!e->dead && e->owned && e->target.handle() == go.handle()) return true;
    for (Component* c : go.components())
        if (auto* p = dynamic_cast<TweenPath*>(c); p && p->isPlaying()) return true;
    return false;
}

// Path animations are left running.
void TweenEngine::cancelAll() {
    for (auto& e : entries_) e->dead = true;
}

// Includes paused and waiting tweens, but no paths.
size_t TweenEngine::activeCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

void TweenEngine::addPath(TweenPath& p) {
    // A path switched off and on between two steps is still listed; a second handle would advance
    // it twice per frame.
    if (std::find(paths_.begin(), paths_.end(), p.handle()) == paths_.end()) paths_.push_back(p.handle());
}

// ---------------------------------------------------------------- starting tweens

namespace {

TweenEngine& engineOf(GameObject& go) {
    return TweenEngine::of(go.engine());
}

}  // namespace

// The transform tweens keep their values in their entry (see Entry); their callbacks run only while
// the entry's object is there.

Tween move(GameObject& go, Vec3 to, float duration, Space space) {
    auto& te = engineOf(go);
    Entry& e = te.add(&go, Entry::Channel::Position, duration);
    e.to = to;
    e.space = space;
    e.begin = [t = &e] {
        if (GameObject* g = t->target.get()) t->from = readPosition(g->transform(), t->space);
    };
    e.apply = [t = &e](float f) {
        if (GameObject* g = t->target.get())
            writePosition(g->transform(), t->space, lerpUnclamped(t->from, t->to, f));
    };
    return {&te, e.id};
}

Tween moveAxis(GameObject& go, Axis axis, float to, float duration, Space space) {
    auto& te = engineOf(go);
    Entry& e = te.add(&go, Entry::Channel::Position, duration);
    e.axis = axis;
    e.space = space;
    component(e.to, axis) = to;
    e.begin = [t = &e] {
        if (GameObject* g = t->target.get()) t->from = readPosition(g->transform(), t->space);
    };
    e.apply = [t = &e](float f) {
        GameObject* g = t->target.get();
        if (!g) return;
        // Read afresh each frame with one coordinate replaced, so an X and a Y tween can run on
        // the same object together.
        Vec3 p = readPosition(g->transform(), t->space);
        component(p, t->axis) =
            mathf::lerpUnclamped(component(t->from, t->axis), component(t->to, t->axis), f);
        writePosition(g->transform(), t->space, p);
    };
    return {&te, e.id};
}

Tween rotate(GameObject& go, Vec3 euler, float duration, Space space) {
    auto& te = engineOf(go);
    Entry& e = te.add(&go, Entry::Channel::Rotation, duration);
    e.to = euler;
    e.space = space;
    e.begin = [t = &e] {
        GameObject* g = t->target.get();
        if (!g) return;
        const Vec3 f = readRotation(g->transform(), t->space).eulerAngles();
        t->from = f;
        // Going from 350 to 10 gives a delta of 20, not -340; the end is then written as 370,
        // which is the same angle.
        t->delta = {mathf::deltaAngle(f.x, t->to.x), mathf::deltaAngle(f.y, t->to.y),
                    mathf::deltaAngle(f.z, t->to.z)};
    };
    e.apply = [t = &e](float f) {
        if (GameObject* g = t->target.get())
            writeRotation(g->transform(), t->space, Quat::euler(t->from + t->delta * f));
    };
    return {&te, e.id};
}

Tween rotateBy(GameObject& go, Vec3 euler, float duration, Space space) {
    auto& te = engineOf(go);
    Entry& e = te.add(&go, Entry::Channel::Rotation, duration);
    e.to = euler;
    e.space = space;
    e.begin = [t = &e] {
        // The local rotation is stored for both spaces. The world case combines it with the
        // parent's current rotation each frame, so the object keeps following a parent that turns.
        if (GameObject* g = t->target.get()) t->fromRotation = g->transform().localRotation();
    };
    e.apply = [t = &e](float f) {
        GameObject* g = t->target.get();
        if (!g) return;
        Transform& tr = g->transform();
        // The angles are scaled before the quaternion is built: 720 at f = 0.25 is a half turn.
        // Interpolating toward the finished rotation would lose whole turns, since 720 degrees
        // ends where it began.
        Quat by = Quat::euler(t->to * f);
        if (t->space == Space::Local) {
            tr.setLocalRotation(t->fromRotation * by);
        } else {
            // World axes: the turn is applied outside the parent's rotation.
            Quat parent = tr.parent() ? tr.parent()->rotation() : Quat::identity();
            tr.setRotation(by * (parent * t->fromRotation));
        }
    };
    return {&te, e.id};
}

Tween rotateLocalAngle(GameObject& go, Axis axis, float angle, float duration) {
    auto& te = engineOf(go);
    Entry& e = te.add(&go, Entry::Channel::Rotation, duration);
    e.axis = axis;
    component(e.to, axis) = angle;
    e.begin = [t = &e] {
        GameObject* g = t->target.get();
        if (!g) return;
        t->from = g->transform().localEulerAngles();
        component(t->delta, t->axis) =
            mathf::deltaAngle(component(t->from, t->axis), component(t->to, t->axis));
    };
    e.apply = [t = &e](float f) {
        GameObject* g = t->target.get();
        if (!g) return;
        // Starts from the captured angles, so changes made to the other two while the tween runs
        // are overwritten.
        Vec3 v = t->from;
        component(v, t->axis) += component(t->delta, t->axis) * f;
        g->transform().setLocalEulerAngles(v);
    };
    return {&te, e.id};
}

Tween scale(GameObject& go, Vec3 to, float duration) {
    auto& te = engineOf(go);
    // The new scale tween replaces the one running on the object, without completing it.
    te.cancelChannel(go, Entry::Channel::Scale);
    // Has to come after the cancel, which would otherwise mark the new entry dead as well.
    Entry& e = te.add(&go, Entry::Channel::Scale, duration);
    e.to = to;
    e.begin = [t = &e] {
        if (GameObject* g = t->target.get()) t->from = g->transform().localScale();
    };
    e.apply = [t = &e](float f) {
        if (GameObject* g = t->target.get()) g->transform().setLocalScale(lerpUnclamped(t->from, t->to, f));
    };
    return {&te, e.id};
}

// Needs no begin callback, as the start is fixed by the caller. Without an owner the tween goes to
// the current engine. An empty `onUpdate` is accepted, which leaves a plain timer for onComplete.
Tween value(float from, float to, float duration, std::function<void(float)> onUpdate, GameObject* owner) {
    Engine& en = owner ? owner->engine() : Engine::current();
    auto& te = TweenEngine::of(en);
    Entry& e = te.add(owner, Entry::Channel::Value, duration);
    e.apply = [from, to, fn = std::move(onUpdate)](float t) {
        if (fn) fn(mathf::lerpUnclamped(from, to, t));
    };
    return {&te, e.id};
}

Tween value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onUpdate, GameObject* owner) {
    Engine& en = owner ? owner->engine() : Engine::current();
    auto& te = TweenEngine::of(en);
    Entry& e = te.add(owner, Entry::Channel::Value, duration);
    e.apply = [from, to, fn = std::move(onUpdate)](float t) {
        if (fn) fn(lerpUnclamped(from, to, t));
    };
    return {&te, e.id};
}

void cancel(GameObject& go) {
    engineOf(go).cancel(go);
}
void pause(GameObject& go) {
    engineOf(go).setPaused(go, true);
}
void resume(GameObject& go) {
    engineOf(go).setPaused(go, false);
}
bool isTweening(const GameObject& go) {
    return TweenEngine::of(go.engine()).isTweening(go);
}
void cancelAll() {
    TweenEngine::of(Engine::current()).cancelAll();
}
size_t activeCount() {
    return TweenEngine::of(Engine::current()).activeCount();
}

}  // namespace eng::tween
