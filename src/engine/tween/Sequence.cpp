/*
 * Builds a timeline of child tweens and callbacks, then plays it by position. Each builder call
 * must pass CanBuild, and a tween must also pass Adopt, before the items, _duration and _lastStart
 * change. Startup sorts the items, and both passes depend on that order. ApplyAt picks the forward
 * or backward pass, which moves the children to their local times and fires the callbacks it
 * crosses. A false from a child or callback stops the pass and is handed to the caller.
 */
#include "engine/tween/Sequence.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float SafeTime(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

SequencePtr Sequence::Create() { return SequencePtr(new Sequence()); }

bool Sequence::CanBuild(const char* what) {
  if (!Started() && IsActive()) return true;
  Log::Warn("tween sequence {}: {} after it started is ignored", Describe(), what);
  return false;
}

bool Sequence::Adopt(const TweenPtr& tween) {
  if (!tween) {
    Log::Warn("tween sequence {}: a missing tween is ignored", Describe());
    return false;
  }
  if (tween.get() == this || tween->_parent != nullptr || tween->Started() || !tween->IsActive()) {
    Log::Warn("tween sequence {}: a tween that already runs or sits in a sequence is ignored",
              Describe());
    return false;
  }
  // Only a tween without a parent gets this far, so this catches an outermost sequence being added
  // to one of its own descendants, which would make the passes recurse without end.
  for (const TweenBase* up = this; up != nullptr; up = up->_parent) {
    if (up == tween.get()) {
      Log::Warn("tween sequence {}: a sequence cannot hold itself", Describe());
      return false;
    }
  }
  // Endless play has no end that a later Append could start from.
  if (tween->_loops < 0) {
    Log::Warn("tween sequence {}: a tween with endless loops plays once inside a sequence",
              Describe());
    tween->_loops = 1;
  }
  tween->_parent = this;
  return true;
}

// A tween placed at 2 s with a delay of 0.5 s sets _lastStart to 2.5. With a span of 3 it raises
// _duration to at least 5; a child that ends earlier than the others leaves _duration alone.
void Sequence::Place(float start, const TweenPtr& tween) {
  _items.push_back(Item{start, tween, {}});
  // A later Join lines up with where this one really begins, after its delay.
  _lastStart = start + tween->_delay;
  _duration = std::max(_duration, start + static_cast<float>(tween->SequencedSpan()));
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
  if (CanBuild("Append") && Adopt(tween)) Place(_duration, tween);
  return Me();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
  if (CanBuild("Join") && Adopt(tween)) Place(_lastStart, tween);
  return Me();
}

SequencePtr Sequence::Insert(float time, const TweenPtr& tween) {
  if (CanBuild("Insert") && Adopt(tween)) Place(SafeTime(time), tween);
  return Me();
}

void Sequence::Shift(float seconds) {
  for (Item& item : _items) item.start += seconds;
  _duration += seconds;
  _lastStart += seconds;
}

SequencePtr Sequence::Prepend(const TweenPtr& tween) {
  if (CanBuild("Prepend") && Adopt(tween)) {
    // The older items must move before the new one goes in, or it would be shifted as well.
    Shift(static_cast<float>(tween->SequencedSpan()));
    _items.insert(_items.begin(), Item{0.0f, tween, {}});
    _lastStart = 0.0f;
  }
  return Me();
}

SequencePtr Sequence::AppendInterval(float seconds) {
  if (CanBuild("AppendInterval")) {
    // Taken before the gap is added: with 2 s built and an interval of 1 s, a following Join
    // starts at 2 and a following Append at 3.
    _lastStart = _duration;
    _duration += SafeTime(seconds);
  }
  return Me();
}

SequencePtr Sequence::PrependInterval(float seconds) {
  if (CanBuild("PrependInterval")) Shift(SafeTime(seconds));
  return Me();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
  if (CanBuild("AppendCallback")) {
    _items.push_back(Item{_duration, nullptr, std::move(callback)});
    _lastStart = _duration;
  }
  return Me();
}

SequencePtr Sequence::InsertCallback(float time, std::function<void()> callback) {
  if (CanBuild("InsertCallback")) {
    const float start = SafeTime(time);
    _items.push_back(Item{start, nullptr, std::move(callback)});
    _lastStart = start;
    // A callback beyond the current end stretches the sequence, so playback gets as far as its
    // time.
    _duration = std::max(_duration, start);
  }
  return Me();
}

void Sequence::Startup() {
  // Passes walk the timeline in time order; equal times keep the order they were added in.
  std::stable_sort(_items.begin(), _items.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
}

bool Sequence::ApplyAt(float to, float from) {
  if (from == LoopStart) {
    // A new loop starts from the beginning: children that ran show their start values again.
    RewindChildren();
    // Passing 0 here would miss callbacks placed at 0, because ForwardPass fires only those with
    // start > from.
    return ForwardPass(to, -Endless);
  }
  if (to >= from) return ForwardPass(to, from);
  return BackwardPass(to, from);
}

bool Sequence::ForwardPass(float to, float from) {
  for (Item& item : _items) {
    // The items are sorted, so everything after this one starts later still.
    if (item.start > to) break;
    if (!item.tween) {
      // The window excludes from and includes to: steps 0.9 to 1.0 and 1.0 to 1.1 fire a callback
      // at 1.0 once, in the first step.
      if (item.start > from && !Invoke(item.callback)) return false;
      continue;
    }
    TweenBase& child = *item.tween;
    // Cut to the span, so a jump lands on the child's end: start 2, span 1 and to = 5 give 1, not
    // 3.
    const double local = std::min<double>(to - item.start, child.SequencedSpan());
    // Skipping finished children keeps them from writing their end values over a later child that
    // drives the same property.
    if (child._complete && local >= child.SequencedSpan()) continue;
    if (!child.GotoSequenced(local)) return false;
  }
  return true;
}

// Walks from the last item to the first, so where two children drive the same property the earlier
// one writes last and its value stays. RewindChildren uses the same order for the same reason.
bool Sequence::BackwardPass(float to, float from) {
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    Item& item = *it;
    if (item.start > from) continue;
    if (!item.tween) {
      // Mirrors the forward window: a callback at 1.0 that fired on arrival there does not fire
      // again when playback turns back from 1.0.
      if (item.start >= to && item.start < from && !Invoke(item.callback)) return false;
      continue;
    }
    TweenBase& child = *item.tween;
    if (!child.Started()) continue;
    // A child that starts after the new position goes back to its beginning: start 2 and to = 1
    // give -1, clamped to 0.
    const double local = std::clamp<double>(to - item.start, 0.0, child.SequencedSpan());
    if (!child.GotoSequenced(local)) return false;
  }
  return true;
}

void Sequence::RewindChildren() {
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    if (it->tween && it->tween->Started()) it->tween->RewindQuietly();
  }
}

void Sequence::RewindQuietly() {
  RewindChildren();
  TweenBase::RewindQuietly();
}

// A child that is itself a sequence lets go of its own children through the same virtual call.
void Sequence::ReleaseCallbacks() {
  TweenBase::ReleaseCallbacks();
  for (Item& item : _items) {
    if (!item.tween) continue;
    // Someone may still hold a child: it must read as dead, not point at a freed parent.
    item.tween->ReleaseCallbacks();
    item.tween->_active = false;
    item.tween->_parent = nullptr;
  }
  _items.clear();
}

}  // namespace Engine
