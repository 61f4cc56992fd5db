#pragma once
// Game time. The runtime owns one TimeState; Time:: reads the current runtime's.
namespace sp {

struct TimeState {
    float deltaTime = 0;  // scaled; equals fixedDeltaTime inside FixedUpdate
    float unscaledDeltaTime = 0;
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    float timeScale = 1;  // 0 freezes scaled time, fixed steps and Invoke
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped
    int maxFixedStepsPerFrame = 8;
    long frameCount = 0;
    bool inFixedTimeStep = false;
};

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static void SetFixedDeltaTime(float s);
    static long frameCount();
    static bool inFixedTimeStep();
};

}  // namespace sp
