#pragma once
// A tween of one value: on start it captures where the value is, then every step it writes
// the eased progress through a setter. The typed parts (what the value is, how it is read
// and written) live in three closures, so one class serves positions, colours and numbers.
#include "engine/tween/TweenBase.h"

namespace Engine {

class Tweener;
using TweenerPtr = std::shared_ptr<Tweener>;

class Tweener final : public TweenOps<Tweener> {
 public:
  // Captures the start value; `relative` says whether the end value is an offset from it.
  using SetupFn = std::function<void(bool relative)>;
  // Writes the value at an eased progress (0 = start, 1 = end; Back eases go beyond).
  using ApplyFn = std::function<void(float eased)>;
  // Whether the target still exists; empty means "always".
  using AliveFn = std::function<bool()>;

  // Not registered with the tween manager; the Tween factories do that.
  static TweenerPtr Create(float duration, SetupFn setup, ApplyFn apply, AliveFn alive = {});

  float Duration() const override { return _duration; }

 protected:
  void Startup() override;
  bool TargetAlive() const override;
  bool ApplyAt(float to, float from) override;
  void RewindQuietly() override;
  void ReleaseCallbacks() override;

 private:
  Tweener() = default;

  float _duration = 0.0f;
  SetupFn _setup;
  ApplyFn _apply;
  AliveFn _alive;
};

}  // namespace Engine
