/*
 * Banks real time in an accumulator: Advance adds the gap since the previous call and takes out
 * whole steps, while TimeToNextStep reads the balance without changing it.
 */
#include "engine/time/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// _maxGap is raised to at least one step, and reads _step, so _step must stay declared before it.
FixedStepClock::FixedStepClock(double step, int maxSteps, double maxGap)
    : _step(step > 0.0 && std::isfinite(step) ? step : 1.0 / 60.0),
      _maxSteps(std::max(1, maxSteps)),
      _maxGap(std::max(maxGap, _step)) {}

void FixedStepClock::SetStep(double step) {
  if (step > 0.0 && std::isfinite(step)) _step = step;
}

void FixedStepClock::Reset(double now) {
  _last = now;
  _accumulator = 0.0;
  _started = true;
}

int FixedStepClock::Advance(double now) {
  if (!_started) {
    Reset(now);
    return 1;  // the first frame draws something at once
  }
  double gap = now - _last;
  _last = now;
  // A clock that runs backwards or is not finite counts as no time passed.
  if (!std::isfinite(gap) || gap < 0.0) gap = 0.0;
  if (gap > _maxGap) {
    _accumulator = 0.0;
    return 1;
  }
  _accumulator += gap;
  // Tolerate clocks that tick a hair early, so 60 Hz vsync gives one step per frame.
  const double slack = _step * 1e-3;
  int steps = static_cast<int>(std::floor((_accumulator + slack) / _step));
  if (steps > _maxSteps) {
    steps = _maxSteps;
    _accumulator = 0.0;
  } else {
    // With a step of 0.02, a gap of 0.05 gives 2 steps and keeps 0.01. The slack can round a step
    // up early, leaving a tiny negative remainder that is clamped to 0.
    _accumulator = std::max(0.0, _accumulator - steps * _step);
  }
  return steps;
}

double FixedStepClock::TimeToNextStep(double now) const {
  if (!_started) return 0.0;
  const double elapsed = _accumulator + std::max(0.0, now - _last);
  return std::max(0.0, _step - elapsed);
}

}  // namespace Engine
