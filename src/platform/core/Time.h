#pragma once
// Game time: scaled time and delta, unscaled time, frame count, the fixed physics step and the
// target frame rate. Read through the running engine.
#include <cstdint>

namespace eng {

struct TimeState {
    double time = 0;  // scaled
    double unscaledTime = 0;
    double fixedTime = 0;  // scaled time of the last fixed step
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    int targetFrameRate = 60;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
  public:
    static float time();
    static float deltaTime();  // the fixed step inside fixed updates, as engines do
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float s);
    static float fixedDeltaTime();
    static uint64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

}  // namespace eng
