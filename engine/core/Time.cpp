/*
 * Reads and adjusts the current runtime's clock, looked up afresh on each call.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace sp {

namespace {
TimeState& T() { return Runtime::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
// Kept as double and narrowed here; past 10000 s a float moves in steps of about 0.001 s.
float Time::time() { return float(T().time); }
float Time::unscaledTime() { return float(T().unscaledTime); }
float Time::realtimeSinceStartup() { return float(T().realtimeSinceStartup); }
float Time::fixedTime() { return float(T().fixedTime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
// Zero or less is ignored and the old step stays, whereas SetTimeScale turns negatives into 0.
void Time::SetFixedDeltaTime(float s) {
    if (s > 0) T().fixedDeltaTime = s;
}
long Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedTimeStep; }

}  // namespace sp
