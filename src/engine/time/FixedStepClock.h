#pragma once
// Turns real time into fixed logic steps for the window loop: as many steps as real time asks
// for, at most MaxSteps per call (the rest is forgotten, so a slow machine slows the game
// instead of spiralling), and a gap longer than MaxGap (a stall, a debugger, the app coming back
// from the background) counts as a single step.
namespace Engine {

class FixedStepClock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0, int maxSteps = 5, double maxGap = 0.25);

  // Real seconds now; returns how many logic steps to run before drawing.
  int Advance(double now);
  // Real seconds until the next step is due (for sleeping); 0 when one is due already.
  double TimeToNextStep(double now) const;
  // Forgets the backlog (after a pause).
  void Reset(double now);

  double Step() const { return _step; }
  // Ignored unless positive and finite.
  void SetStep(double step);

 private:
  double _step;
  int _maxSteps;
  double _maxGap;
  double _last = 0.0;
  double _accumulator = 0.0;
  bool _started = false;
};

}  // namespace Engine
