#pragma once
// An animator: the name of its controller (which tells what kind of character it drives), bool and
// float parameters, and the state it plays. States are played by name; a state may be given a
// length, after which the animator moves to the state's follow-up (or stays on its last frame).
// Nothing is drawn here; the renderer reads the current state and its normalised time.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng::anim {

struct StateDef {
    std::string name;
    float length = 1.f;  // seconds at speed 1
    bool loop = true;
    std::string next;  // played when a non-looping state ends; empty: hold the last frame
};

class Animator : public Component {
  public:
    static constexpr std::string_view kTypeName = "Animator";

    Animator();

    std::string controllerName;  // the controller asset's name ("enemyIdleFiring", ...)
    std::string entryState = "idle";
    float speed = 1.f;
    std::vector<StateDef> states;  // optional; a state played without a definition loops

    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    // Plays the named state from its start (again, if it is already playing).
    void Play(std::string_view state);
    void CrossFade(std::string_view state, float fadeSeconds);

    const std::string& currentState() const { return state_; }
    bool isPlaying(std::string_view state) const { return state_ == state; }
    float stateTime() const { return stateTime_; }
    // Time in the state over its length; above 1 once a non-looping state has ended.
    float normalizedTime() const;
    // Every state change since creation, oldest first (kept short).
    const std::vector<std::string>& history() const { return history_; }
    const StateDef* findState(std::string_view name) const;

    void Awake() override;
    void Update() override;

    static void reflect(TypeBuilder<Animator>& b);

  private:
    struct Param {
        std::string name;
        enum Kind { Bool, Float, Trigger } kind;
        bool b = false;
        float f = 0;
    };
    Param* param(std::string_view name, Param::Kind kind, bool create);
    const Param* param(std::string_view name) const;
    void enter(std::string_view state);
    void playOp(std::string state) { Play(state); }

    std::vector<Param> params_;
    std::string state_;
    float stateTime_ = 0;
    std::vector<std::string> history_;
};

}  // namespace eng::anim
