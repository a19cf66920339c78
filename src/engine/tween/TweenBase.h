#pragma once
// The common part of every tween: timing (delay, duration, loops), ease, ids, callbacks and
// the play state. Stepping (time passes, Step) is kept apart from applying (a position inside
// one loop is turned into values, ApplyAt), so a sequence can drive its children by position
// and a big time step still lands every child exactly on its end values.
#include "engine/core/Boundary.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

enum class LoopType { Restart, Yoyo };

class Sequence;
class TweenBase;
using TweenPtr = std::shared_ptr<TweenBase>;

// What a tween animates, for killing every tween of one target. 0 is "no target".
using TweenTargetKey = std::uint64_t;

class TweenBase : public std::enable_shared_from_this<TweenBase> {
 public:
  static constexpr double Endless = std::numeric_limits<double>::infinity();

  TweenBase(const TweenBase&) = delete;
  TweenBase& operator=(const TweenBase&) = delete;
  virtual ~TweenBase() = default;

  // Not killed yet (a completed tween with auto-kill off stays active).
  bool IsActive() const { return _active; }
  bool IsPlaying() const { return _active && _playing && !_complete; }
  bool IsComplete() const { return _complete; }
  bool IsNested() const { return _parent != nullptr; }
  // Length of one loop, and of all loops (Endless for endless loops), without the delay.
  virtual float Duration() const = 0;
  double FullDuration() const;
  float Delay() const { return _delay; }
  float Elapsed() const { return static_cast<float>(_position); }
  int CompletedLoops() const { return _completedLoops; }
  int Loops() const { return _loops; }
  bool IsUnscaled() const { return _unscaled; }
  const std::optional<std::string>& StringId() const { return _stringId; }
  const std::optional<int>& IntId() const { return _intId; }
  TweenTargetKey TargetKey() const { return _targetKey; }

  // Advances a top-level tween by dt seconds of its own clock (game or unscaled time).
  void Step(float dt);
  // Jumps to the end of the last loop, firing what the way there fires. Endless tweens
  // cannot complete and are left as they are.
  void Complete();
  // Stops the tween for good; with complete it first jumps to its end. A tween killed inside
  // one of its own callbacks stops right after that callback.
  void Kill(bool complete = false);
  void Pause() { _playing = false; }
  void Play() { _playing = true; }
  // Back to the start (values at position 0) and playing again; for tweens kept with
  // SetAutoKill(false).
  void Restart();

 protected:
  TweenBase() = default;

  // Capture start values; called once, when the tween is first reached (after its delay).
  virtual void Startup() {}
  // Whether what the tween animates still exists; a tween whose target is gone ends silently.
  virtual bool TargetAlive() const { return true; }
  // Show the state at time `to` inside one loop (0..Duration, already mirrored for yoyo).
  // `from` is the previous such time, or LoopStart when a loop begins afresh.
  // Returns false when the tween (or the sequence it sits in) must stop.
  virtual bool ApplyAt(float to, float from) = 0;

  static constexpr float LoopStart = -1.0f;

  // Runs a callback at the engine boundary: a throw is logged (one line) and ends the whole
  // top-level tween silently. False when the tween must stop (threw, or was killed inside).
  bool Invoke(const std::function<void()>& callback) {
    if (callback && !Guard(callback)) return false;
    return !RootStopped();
  }
  // The same boundary for any user code (getters, setters, per-step callbacks).
  template <typename Body>
  bool Guard(Body&& body) {
    if (Guarded(body, [this] { return "Tween " + Root()->Describe() + " callback"; })) {
      return true;
    }
    Root()->FinishKill(false);
    return false;
  }

  // Moves to `position` (0..FullDuration, without delay), handling loops and callbacks.
  bool GotoPosition(double position);
  // Used by a sequence: `time` counts from where the child sits, delay included.
  bool GotoSequenced(double time);
  // The span a child occupies inside a sequence: delay plus all loops (endless plays once).
  double SequencedSpan() const;
  // Back to the values at position 0 without firing anything (restarts, sequence loops).
  virtual void RewindQuietly();
  // Drops every callback once the tween is dead, so closures that hold the tween (or the
  // objects around it) are freed.
  virtual void ReleaseCallbacks();

  // Ends the whole top-level tween without any callback.
  void KillSilently();
  TweenBase* Root();
  bool RootStopped();
  bool Started() const { return _started; }
  double PositionWithDelay() const;
  std::string Describe() const;

  // Settings, written through TweenOps.
  float _delay = 0.0f;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = Ease::OutQuad;
  float _overshoot = Easing::DefaultOvershoot;
  bool _relative = false;
  bool _unscaled = false;
  bool _autoKill = true;
  std::optional<std::string> _stringId;
  std::optional<int> _intId;
  TweenTargetKey _targetKey = 0;
  std::function<void()> _onStart;
  std::function<void()> _onUpdate;
  std::function<void()> _onStepComplete;
  std::function<void()> _onComplete;
  std::function<void()> _onKill;

  TweenBase* _parent = nullptr;

 private:
  friend class Sequence;
  friend class TweenManager;

  bool ApplyLoop(int loop, double local);
  void FinishKill(bool fireOnKill);
  void FinishRequestedComplete();
  void JumpToEnd();

  bool _active = true;
  bool _playing = true;
  bool _started = false;
  bool _complete = false;
  bool _completeRequested = false;
  bool _killRequested = false;
  bool _completing = false;
  int _updating = 0;
  float _elapsedDelay = 0.0f;
  // Seconds since the first loop began; double so that endless loops stay smooth for hours.
  double _position = 0.0;
  int _loopIndex = 0;
  int _completedLoops = 0;
  float _lastLocal = LoopStart;
};

// The chainable settings, returning the tween's own type so that
// `Tween::LocalMove(...)->SetEase(Ease::OutSine)->SetId("guideHand")` keeps its type.
template <typename Self>
class TweenOps : public TweenBase {
 public:
  std::shared_ptr<Self> SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot) {
    _ease = ease;
    _overshoot = overshoot;
    return Me();
  }
  std::shared_ptr<Self> SetDelay(float seconds) {
    _delay = seconds > 0.0f ? seconds : 0.0f;
    return Me();
  }
  // loops = -1 repeats without end; 0 counts as 1.
  std::shared_ptr<Self> SetLoops(int loops, LoopType type = LoopType::Restart) {
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return Me();
  }
  // The end value counts from the start value instead of being absolute. Only before start.
  std::shared_ptr<Self> SetRelative(bool relative = true) {
    if (!Started()) _relative = relative;
    return Me();
  }
  // true: runs on unscaled real time, unaffected by the game's time scale.
  std::shared_ptr<Self> SetUpdate(bool unscaled) {
    _unscaled = unscaled;
    return Me();
  }
  std::shared_ptr<Self> SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return Me();
  }
  std::shared_ptr<Self> SetId(std::string id) {
    _stringId = std::move(id);
    return Me();
  }
  std::shared_ptr<Self> SetId(int id) {
    _intId = id;
    return Me();
  }
  std::shared_ptr<Self> SetTarget(TweenTargetKey key) {
    _targetKey = key;
    return Me();
  }
  // Fires once, when the tween first runs after its delay.
  std::shared_ptr<Self> OnStart(std::function<void()> callback) {
    _onStart = std::move(callback);
    return Me();
  }
  // Fires after every applied step.
  std::shared_ptr<Self> OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return Me();
  }
  // Fires at the end of every loop.
  std::shared_ptr<Self> OnStepComplete(std::function<void()> callback) {
    _onStepComplete = std::move(callback);
    return Me();
  }
  std::shared_ptr<Self> OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return Me();
  }
  // Fires when the tween is killed (by a kill call or by finishing), not when its target
  // vanished or a callback failed.
  std::shared_ptr<Self> OnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    return Me();
  }

 protected:
  std::shared_ptr<Self> Me() { return std::static_pointer_cast<Self>(shared_from_this()); }
};

}  // namespace Engine
