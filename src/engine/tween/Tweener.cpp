/*
 * Runs a tween by handing all typed work to closures: setup captures the start, apply receives
 * eased progress, and alive gates the quiet rewind. Each step derives progress from its absolute
 * position, so the previous position is not needed.
 */
#include "engine/tween/Tweener.h"

#include <cmath>

namespace Engine {

TweenerPtr Tweener::Create(float duration, SetupFn setup, ApplyFn apply, AliveFn alive) {
  TweenerPtr tweener(new Tweener());
  tweener->_duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
  tweener->_setup = std::move(setup);
  tweener->_apply = std::move(apply);
  tweener->_alive = std::move(alive);
  return tweener;
}

void Tweener::Startup() {
  if (_setup) _setup(_relative);
}

bool Tweener::TargetAlive() const { return !_alive || _alive(); }

bool Tweener::ApplyAt(float to, float /*from*/) {
  if (!_apply) return true;
  // A zero duration counts as complete, which also avoids the division; `to` 0.5 with duration 2
  // gives 0.25.
  const float t = _duration > 0.0f ? to / _duration : 1.0f;
  const float eased = Easing::Evaluate(_ease, t, _overshoot);
  return Guard([&] { _apply(eased); });
}

void Tweener::RewindQuietly() {
  if (Started() && _apply && TargetAlive()) Guard([&] { _apply(Easing::Evaluate(_ease, 0.0f, _overshoot)); });
  TweenBase::RewindQuietly();
}

void Tweener::ReleaseCallbacks() {
  TweenBase::ReleaseCallbacks();
  _setup = nullptr;
  _apply = nullptr;
  _alive = nullptr;
}

}  // namespace Engine
