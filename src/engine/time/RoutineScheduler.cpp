/*
 * Runs coroutines from wait to wait. Starting one runs it until its first wait, which reaches Park
 * and records what it waits for; ResumeDue and ResumeEndOfFrame later resume parked routines whose
 * wait is over. Stopping only sets a flag, and the coroutine frame is destroyed later by Sweep or
 * Clear. _passDepth counts the passes and resumes on the stack: while it is above zero, new
 * routines go to _pending and Sweep does nothing, so starts and stops leave the list being walked
 * unchanged.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Boundary.h"
#include "engine/log/Log.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Threading.h"

namespace Engine {

namespace {
// Game-second waits count down by frame deltas; this absorbs the rounding of summed 1/60 steps.
constexpr double Epsilon = 1e-7;

std::string Describe(const Detail::RoutineState& s) {
  if (Object* o = s.owner.Get()) return "Routine of " + TypeName(typeid(*o));
  return s.hasOwner ? std::string("Routine of a destroyed owner") : std::string("Routine");
}
}  // namespace

// Finds the scheduler through the promise's routine, which StartHandle sets. False means nothing
// was parked.
bool Detail::Park(PromiseBase& promise, std::coroutine_handle<> h, WaitRequest request) {
  if (!promise.routine || !promise.routine->scheduler) {
    Log::Warn("A wait was awaited outside any routine; it does not wait");
    return false;
  }
  promise.routine->scheduler->Park(*promise.routine, h, std::move(request));
  return true;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::StartHandle(std::coroutine_handle<> h, PromiseBase& promise, Object* owner,
                                        std::shared_ptr<void> keepAlive) {
  if (!Sys::IsMainThread()) {
    Log::Error("A routine started from a worker thread is dropped (hand it to the main thread)");
    // The handle was already released from its task, so it must be destroyed here or the coroutine
    // frame would leak.
    h.destroy();
    return 0;
  }
  auto state = std::make_unique<Detail::RoutineState>();
  state->scheduler = this;
  state->id = _nextId++;
  state->root = h;
  state->rootPromise = &promise;
  state->current = h;
  state->owner = Ref<Object>(owner);
  state->hasOwner = owner != nullptr;
  state->keepAlive = std::move(keepAlive);
  promise.routine = state.get();
  promise.started = true;
  // The state lives on the heap, so this reference stays valid when its pointer moves between
  // lists or a vector grows.
  Detail::RoutineState& s = *state;
  (_passDepth > 0 ? _pending : _routines).push_back(std::move(state));
  Resume(s);
  return s.id;
}

void RoutineScheduler::Park(Detail::RoutineState& s, std::coroutine_handle<> h, Detail::WaitRequest request) {
  s.current = h;
  s.wait = std::move(request);
  s.parked = true;
  // The passes compare this with their own frame, so a next-frame or timed wait cannot end in the
  // frame it began.
  s.parkedFrame = _frame;
  // Real waits keep an absolute deadline: 1.5 s parked at 12.0 is due at 13.5. Game waits count
  // down instead, since their deltas are scaled.
  if (s.wait.kind == Detail::WaitKind::RealSeconds) s.due = Sys::RealtimeSinceStartup() + s.wait.seconds;
}

void RoutineScheduler::Resume(Detail::RoutineState& s) {
  s.parked = false;
  s.running = true;
  // Raised around the resume so that routines started by this one land in _pending, and a Sweep
  // called from inside cannot destroy the frame now executing.
  ++_passDepth;
  s.current.resume();  // a throw inside is kept by the promise, never escapes here
  --_passDepth;
  s.running = false;
  if (s.root.done()) {
    // Completion is judged on the root, not on current, which may be an inner coroutine.
    Finish(s);
  } else if (!s.parked && !s.stopped) {
    Log::Error("{} suspended on something that is not a wait; it is stopped", Describe(s));
    s.stopped = true;
  }
}

void RoutineScheduler::Finish(Detail::RoutineState& s) {
  // Rethrowing is how the stored exception's message is read; it is logged here and goes no
  // further.
  if (s.rootPromise->exception) {
    try {
      std::rethrow_exception(s.rootPromise->exception);
    } catch (const std::exception& e) {
      Detail::LogFailure(Describe(s), e.what());
    } catch (...) {
      Detail::LogFailure(Describe(s), "unknown exception");
    }
  }
  // Marks the finished routine for Sweep, which destroys its frame.
  s.stopped = true;
}

bool RoutineScheduler::OwnerGone(const Detail::RoutineState& s) const {
  if (!s.hasOwner) return false;
  const Object* o = s.owner.Get();
  // An owner counts as gone as soon as its destruction begins, even while the reference still
  // resolves.
  return !o || o->IsDestroying();
}

void RoutineScheduler::ResumeDue(std::int64_t frame, double scaledDelta, double realNow) {
  _frame = frame;
  MergePending();
  ++_passDepth;
  // The count is fixed up front; routines started during the pass wait in _pending and are first
  // looked at in a later pass.
  const std::size_t n = _routines.size();
  for (std::size_t i = 0; i < n; ++i) {
    Detail::RoutineState& s = *_routines[i];
    if (!s.parked || s.stopped || OwnerGone(s)) continue;
    bool due = false;
    switch (s.wait.kind) {
      case Detail::WaitKind::NextFrame:
        due = s.parkedFrame < frame;
        break;
      case Detail::WaitKind::GameSeconds:
        if (s.parkedFrame < frame) {
          // A wait of 0.05 parked in frame 10, with deltas of 0.02, falls to 0.03, 0.01 and -0.01,
          // so it resumes in frame 13.
          s.wait.seconds -= scaledDelta;
          due = s.wait.seconds <= Epsilon;
        }
        break;
      case Detail::WaitKind::RealSeconds:
        due = s.parkedFrame < frame && realNow + Epsilon >= s.due;
        break;
      case Detail::WaitKind::Until: {
        bool answer = false;
        // Conditions have no parkedFrame test, so one parked earlier in this frame can already
        // pass. An empty condition counts as met, and a failed one stops the routine instead of
        // being asked again.
        const bool ok = !s.wait.until ||
                        Guarded([&] { answer = s.wait.until(); }, [&] { return Describe(s) + " condition"; });
        if (!ok) {
          s.stopped = true;
          continue;
        }
        due = answer || !s.wait.until;
        break;
      }
      case Detail::WaitKind::EndOfFrame:
        break;
    }
    if (due) Resume(s);
  }
  --_passDepth;
  MergePending();
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame(std::int64_t frame) {
  _frame = frame;
  MergePending();
  ++_passDepth;
  const std::size_t n = _routines.size();
  for (std::size_t i = 0; i < n; ++i) {
    Detail::RoutineState& s = *_routines[i];
    // No frame test here: a routine parked earlier in this frame resumes now. If it waits for the
    // end of the frame again, it stays parked until the next pass, as each entry is visited once.
    if (s.parked && !s.stopped && s.wait.kind == Detail::WaitKind::EndOfFrame && !OwnerGone(s)) Resume(s);
  }
  --_passDepth;
  MergePending();
  Sweep();
}

void RoutineScheduler::MergePending() {
  // Appending to _routines during a pass could reallocate the list being walked, so merging waits
  // for depth zero.
  if (_passDepth > 0 || _pending.empty()) return;
  auto moved = std::move(_pending);
  _pending.clear();
  for (auto& s : moved) _routines.push_back(std::move(s));
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto* list : {&_routines, &_pending}) {
    for (auto& s : *list) {
      // Only the flag is set, so a routine may stop itself: its code runs on to its next wait and
      // is not resumed after that.
      if (s->id == id) s->stopped = true;
    }
  }
}

void RoutineScheduler::StopAllOf(const Object* owner) {
  if (!owner) return;
  const std::uint64_t serial = owner->InstanceId();
  for (auto* list : {&_routines, &_pending}) {
    for (auto& s : *list) {
      if (s->hasOwner && s->owner.Id() == serial) s->stopped = true;
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const auto* list : {&_routines, &_pending}) {
    for (const auto& s : *list) {
      // A stopped routine, or one whose owner is gone, reports false even before Sweep has removed
      // it.
      if (s->id == id) return !s->stopped && !OwnerGone(*s);
    }
  }
  return false;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (const auto* list : {&_routines, &_pending}) {
    for (const auto& s : *list) n += (!s->stopped && !OwnerGone(*s)) ? 1 : 0;
  }
  return n;
}

void RoutineScheduler::Sweep() {
  if (_passDepth > 0) return;
  MergePending();
  std::vector<std::unique_ptr<Detail::RoutineState>> dead;
  // Running routines are kept even when stopped, and the stable partition preserves the order in
  // which the survivors are resumed.
  auto it = std::stable_partition(_routines.begin(), _routines.end(), [&](const auto& s) {
    return s->running || !(s->stopped || OwnerGone(*s));
  });
  // Dead entries leave _routines before any frame is destroyed, so a destructor that starts a
  // routine finds the list consistent.
  for (auto j = it; j != _routines.end(); ++j) dead.push_back(std::move(*j));
  _routines.erase(it, _routines.end());
  // Destroying a frame runs destructors of its locals, which may start or stop routines.
  for (auto& s : dead) {
    s->root.destroy();
    s->root = {};
  }
}

void RoutineScheduler::Clear() {
  // The raised depth sends routines started by destructors to _pending and turns a nested Sweep
  // into a no-op while the frames are destroyed.
  ++_passDepth;
  auto all = std::move(_routines);
  _routines.clear();
  for (auto& s : _pending) all.push_back(std::move(s));
  _pending.clear();
  for (auto& s : all) {
    if (s->root) s->root.destroy();
  }
  --_passDepth;
  // Destructors may have started new routines; they cannot outlive the scheduler either.
  if (!_routines.empty() || !_pending.empty()) Clear();
}

}  // namespace Engine
