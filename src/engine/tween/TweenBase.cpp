/*
 * Runs the clock and life cycle that tweens share. Step uses up the delay, then passes a position
 * to GotoPosition, which splits it into a loop number and a time inside that loop and sends these
 * through ApplyLoop to the subclass's ApplyAt. User callbacks run under Guard, and a false result
 * travels back up so that nothing more is applied once the top-level tween has stopped. A
 * completion asked for during an update is only flagged, and Step carries it out after that update
 * has unwound.
 */
#include "engine/tween/TweenBase.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Keeps the "an update is running" count right on every way out of GotoPosition.
struct UpdatingScope {
  explicit UpdatingScope(int& counter) : _counter(counter) { ++_counter; }
  ~UpdatingScope() { --_counter; }
  UpdatingScope(const UpdatingScope&) = delete;
  UpdatingScope& operator=(const UpdatingScope&) = delete;
  int& _counter;
};

}  // namespace

double TweenBase::FullDuration() const {
  const double duration = Duration();
  // An endless loop of nothing would never leave its first step.
  if (duration <= 0.0) return 0.0;
  if (_loops < 0) return Endless;
  return duration * _loops;
}

// With a delay of 0.5, a duration of 2 and 3 loops this is 6.5; with endless loops it is 2.5.
double TweenBase::SequencedSpan() const {
  const double duration = Duration();
  const int loops = _loops < 0 ? 1 : _loops;
  return _delay + std::max(0.0, duration) * loops;
}

double TweenBase::PositionWithDelay() const { return _started ? _delay + _position : 0.0; }

TweenBase* TweenBase::Root() {
  TweenBase* root = this;
  while (root->_parent != nullptr) root = root->_parent;
  return root;
}

// A pending completion counts as stopped, so the running GotoPosition backs out before the jump to
// the end begins.
bool TweenBase::RootStopped() {
  TweenBase* root = Root();
  return !root->_active || root->_completeRequested;
}

std::string TweenBase::Describe() const {
  if (_stringId) return "\"" + *_stringId + "\"";
  if (_intId) return std::to_string(*_intId);
  return "without id";
}

void TweenBase::KillSilently() { Root()->FinishKill(false); }

void TweenBase::FinishKill(bool fireOnKill) {
  if (!_active) return;
  // Cleared before the callback, so a kill made from inside _onKill returns at once and the
  // callback cannot fire twice.
  _active = false;
  _playing = false;
  _completeRequested = false;
  if (fireOnKill && _onKill) Guard(_onKill);
}

void TweenBase::Kill(bool complete) {
  if (_parent != nullptr) {
    // A nested tween has no life of its own: stopping it stops what it belongs to.
    Root()->Kill(complete);
    return;
  }
  if (!_active) return;
  if (complete && !_complete && _loops >= 0) {
    // Already on its way to the end (a second request from a callback of that jump).
    if (_completing) return;
    if (_updating > 0) {
      // Killed from inside its own callback: the running update unwinds first and the
      // jump to the end happens right after it.
      _completeRequested = true;
      _killRequested = true;
      return;
    }
    const TweenPtr keep = shared_from_this();
    JumpToEnd();
  }
  FinishKill(true);
}

void TweenBase::Complete() {
  if (_parent != nullptr || !_active || _complete || _loops < 0 || _completing) return;
  if (_updating > 0) {
    _completeRequested = true;
    return;
  }
  const TweenPtr keep = shared_from_this();
  JumpToEnd();
}

void TweenBase::JumpToEnd() {
  _completing = true;
  _elapsedDelay = _delay;
  GotoPosition(FullDuration());
  _completing = false;
}

void TweenBase::FinishRequestedComplete() {
  if (!_completeRequested || !_active) return;
  // Must be cleared before the jump, or RootStopped would make GotoPosition return without moving.
  _completeRequested = false;
  JumpToEnd();
  if (_killRequested) FinishKill(true);
  _killRequested = false;
}

void TweenBase::Restart() {
  if (_parent != nullptr || !_active) return;
  // _started stays set, so the delay runs again but Startup and _onStart do not.
  RewindQuietly();
  _elapsedDelay = 0.0f;
  _playing = true;
}

void TweenBase::RewindQuietly() {
  _position = 0.0;
  _loopIndex = 0;
  _completedLoops = 0;
  _complete = false;
  _lastLocal = LoopStart;
}

void TweenBase::ReleaseCallbacks() {
  _onStart = nullptr;
  _onUpdate = nullptr;
  _onStepComplete = nullptr;
  _onComplete = nullptr;
  _onKill = nullptr;
}

void TweenBase::Step(float dt) {
  if (!_active || !_playing || _complete) return;
  if (!(dt >= 0.0f)) dt = 0.0f;  // also catches NaN
  const TweenPtr keep = shared_from_this();
  if (!TargetAlive()) {
    FinishKill(false);
    return;
  }
  if (_elapsedDelay < _delay) {
    _elapsedDelay += dt;
    if (_elapsedDelay < _delay) return;
    // Time left over from the delay goes into the first loop: delay 0.5, elapsed 0.4 and dt 0.25
    // leave 0.15.
    dt = _elapsedDelay - _delay;
    _elapsedDelay = _delay;
  }
  GotoPosition(_position + dt);
  FinishRequestedComplete();
}

bool TweenBase::GotoSequenced(double time) {
  if (time < _delay) {
    // Back inside the delay of a child that already ran: show its start again.
    if (_started && (_position > 0.0 || _complete)) return GotoPosition(0.0);
    return true;
  }
  return GotoPosition(time - _delay);
}

bool TweenBase::ApplyLoop(int loop, double local) {
  const double duration = Duration();
  // Odd loops run backwards: with a duration of 2, local 0.5 in loop 1 becomes 1.5.
  const bool mirrored = _loopType == LoopType::Yoyo && (loop % 2) == 1;
  const float inside = static_cast<float>(mirrored ? duration - local : local);
  const float from = _lastLocal;
  _lastLocal = inside;
  return ApplyAt(inside, from);
}

bool TweenBase::GotoPosition(double to) {
  if (RootStopped()) return false;
  const double full = FullDuration();
  to = std::clamp(to, 0.0, full);
  UpdatingScope updating(_updating);

  if (!_started) {
    if (!TargetAlive()) {
      KillSilently();
      return false;
    }
    _started = true;
    if (!Guard([this] { Startup(); }) || RootStopped()) return false;
    if (!Invoke(_onStart)) return false;
  } else if (!TargetAlive()) {
    KillSilently();
    return false;
  }

  const double duration = Duration();
  int loop = 0;
  double local = duration > 0.0 ? to : 0.0;
  if (duration > 0.0) {
    loop = static_cast<int>(std::min(std::floor(to / duration), 2.0e9));
    if (_loops > 0 && loop >= _loops) {
      // With a duration of 2 and 3 loops, position 6 is the end of loop 2, not the start of a loop
      // 3.
      loop = _loops - 1;
      local = duration;
    } else {
      local = to - loop * duration;
    }
  }

  if (to >= _position) {
    // Going from 0.5 to 2.3 with a duration of 1 first lands loops 0 and 1 on their ends, then
    // shows 0.3 of loop 2.
    while (_loopIndex < loop) {
      if (!ApplyLoop(_loopIndex, duration)) return false;
      ++_loopIndex;
      ++_completedLoops;
      if (!Invoke(_onStepComplete)) return false;
      // A restarting loop begins afresh, while a yoyo loop carries on from the turning point.
      if (_loopType == LoopType::Restart) _lastLocal = LoopStart;
    }
  } else {
    // Going back sets the counters directly and fires no step callbacks.
    _loopIndex = loop;
    _completedLoops = loop;
  }
  _position = to;
  if (!ApplyLoop(loop, local)) return false;
  if (!Invoke(_onUpdate)) return false;

  if (to < full) {
    _complete = false;
    return true;
  }
  if (_complete) return true;
  // Set before the callbacks, so Complete or Kill(true) called from them does not jump to the end
  // again.
  _complete = true;
  _completedLoops = _loops;
  if (!Invoke(_onStepComplete)) return false;
  if (!Invoke(_onComplete)) return false;
  if (_autoKill && _parent == nullptr) FinishKill(true);
  return true;
}

}  // namespace Engine
