/*
 * Keeps the frame clock in one static State, which BeginFrame advances and the getters read.
 * Scaled and unscaled time are summed side by side from the same step, so a time scale of 0
 * freezes game time while frames still count. A scene load moves no clock: it only stores the
 * current game time as a mark to subtract.
 */
#include "engine/time/Time.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/sys/Clock.h"

namespace Engine {

Time::State Time::s;

float Time::DeltaTime() { return s.deltaTime; }
float Time::UnscaledDeltaTime() { return s.unscaledDeltaTime; }
double Time::GameTime() { return s.gameTime; }
double Time::TimeSinceLevelLoad() { return s.gameTime - s.levelLoadGameTime; }
double Time::UnscaledTime() { return s.unscaledTime; }
double Time::RealtimeSinceStartup() { return Sys::RealtimeSinceStartup(); }
std::int64_t Time::FrameCount() { return s.frameCount; }
float Time::TimeScale() { return s.timeScale; }
int Time::TargetFrameRate() { return s.targetFrameRate; }

void Time::SetTimeScale(float scale) {
  if (std::isnan(scale)) {
    Log::Warn("Time scale NaN ignored; using 1");
    scale = 1.0f;
  } else if (scale < 0.0f || scale > 100.0f) {
    Log::Warn("Time scale {} out of 0..100; clamped", scale);
    scale = scale < 0.0f ? 0.0f : 100.0f;
  }
  s.timeScale = scale;
}

void Time::SetTargetFrameRate(int fps) { s.targetFrameRate = fps > 0 ? fps : 60; }

void Time::ResetState() { s = State{}; }

// The totals add the double step instead of the rounded float deltas, so less error builds up over
// a long run.
void Time::BeginFrame(double unscaledStep) {
  s.unscaledDeltaTime = static_cast<float>(unscaledStep);
  s.deltaTime = static_cast<float>(unscaledStep * s.timeScale);
  s.unscaledTime += unscaledStep;
  s.gameTime += unscaledStep * s.timeScale;
  ++s.frameCount;
}

void Time::LevelLoaded() { s.levelLoadGameTime = s.gameTime; }

}  // namespace Engine
