/*
 * Runs one input pass over a single static state: BeginFingers retires last pass's releases and
 * clears every remaining finger's down flag, ProcessFingers sets it again for touches still held,
 * EndFingers classifies releases, and UpdateEvents tells subscribers. The four steps depend on
 * that order, because press and release are read from the pair down and lastDown. A released
 * finger stays in Fingers for the rest of its pass so that its events can be raised, and moves to
 * InactiveFingers at the start of the next one.
 */
#include "input/TouchManager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/time/Time.h"
#include "input/Touchable.h"

namespace Trel {
namespace {

TouchManager::State& StateRef() {
  // Built on first use, so code that runs during static initialization can already reach it.
  static TouchManager::State state;
  return state;
}

float LengthOf(Engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

TouchManager::State& TouchManager::GetState() { return StateRef(); }

// Replaces the whole state at once: thresholds, layers and lockCount return to their defaults
// along with the finger lists.
void TouchManager::ResetState() { StateRef() = State{}; }

void TouchManager::InputManagerLoop() {
  State& s = GetState();
  if (s.lockCount > 0) return;
  // Set again on each pass; a subscriber that clears it during UpdateEvents keeps this pass's
  // fingers from restarting the idle timer.
  s.updateIdleTimer = true;
  BeginFingers();
  ProcessFingers();
  EndFingers();
  UpdateEvents();

  const double now = Engine::Time::GameTime();
  if (!s.Fingers.empty()) {
    if (s.updateIdleTimer) s.lastInputTime = now;
  } else if (now - s.lastInputTime > s.idleTimeout) {
    // Restarting the timer before the event makes OnIdle repeat once per timeout while no finger
    // is tracked, instead of on every pass.
    s.lastInputTime = now;
    s.OnIdle.Invoke();
  }
}

void TouchManager::BeginFingers() {
  State& s = GetState();
  const float dt = Engine::Time::UnscaledDeltaTime();
  // Ages the earlier releases before new ones join the list, so a finger retired below starts its
  // gap at 0.
  for (const FingerPtr& f : s.InactiveFingers) f->duration += dt;
  // Walks backwards so that an erase does not shift the entries still to be visited.
  for (int i = static_cast<int>(s.Fingers.size()) - 1; i >= 0; --i) {
    FingerPtr f = s.Fingers[static_cast<std::size_t>(i)];
    // The flags are still those of the previous pass here, so this finds fingers whose release
    // events have had their turn.
    if (f->Up()) {
      s.Fingers.erase(s.Fingers.begin() + i);
      f->duration = 0.0f;
      s.InactiveFingers.push_back(f);
    } else {
      // A finger counts as released unless ProcessFingers marks it again. Held for two passes, it
      // reads down/lastDown as 1/0 (pressed), 1/1 (held), 0/1 (released), and is then retired.
      f->lastDown = f->down;
      f->down = false;
      f->lastScreenPosition = f->screenPosition;
    }
  }
}

void TouchManager::ProcessFingers() {
  if (Engine::Input::TouchCount() > 0) {
    for (const Engine::Touch& t : Engine::Input::Touches()) {
      // A lifted touch is released in the frame that reports it. Counted as held for that frame,
      // the same finger pressing again in the next frame read as one unbroken hold: that press
      // raised no touch-down and its drag was lost.
      if (t.phase == Engine::TouchPhase::Ended || t.phase == Engine::TouchPhase::Canceled) {
        // Takes the final position but leaves down false, so Up() holds in this pass. An id that
        // has no tracked finger is skipped and raises nothing.
        if (TouchFinger* f = FindFinger(t.fingerId)) {
          f->screenPosition = t.Position();
          f->canceled = t.phase == Engine::TouchPhase::Canceled;
        }
        continue;
      }
      UpdateFinger(t.fingerId, t.Position());
    }
  } else if (AnyMouseButtonSet() && Engine::Input::MouseInsideScreen()) {
    // The mouse drives finger 0. Once it leaves the screen this call stops, which releases the
    // finger at its last position inside, even with the button still held.
    UpdateFinger(0, Engine::Input::MousePosition());
  }
}

void TouchManager::EndFingers() {
  State& s = GetState();
  const float dt = Engine::Time::UnscaledDeltaTime();
  for (int i = static_cast<int>(s.Fingers.size()) - 1; i >= 0; --i) {
    TouchFinger& f = *s.Fingers[static_cast<std::size_t>(i)];
    // The press pass adds nothing to duration; only later passes in which the finger is still held
    // do.
    if (f.Down()) continue;
    if (f.Up() && f.canceled) {
      f.tapCount = 0;
    } else if (f.Up()) {
      if (f.duration <= s.TapThreshold) {
        // The distance is scaled by screen density before the comparison. With the defaults on an
        // 800 dpi screen the factor is 0.5, so 80 pixels count as 40 and make a tap, while 120
        // count as 60 and make a swipe. A hold longer than TapThreshold is neither.
        if (LengthOf(f.screenPosition - f.startScreenPosition) * ScalingFactor() < s.SwipeThreshold) {
          f.tap = true;
          // The count carries over when the finger object is reused: a second tap begun 0.2
          // seconds after the first release gives 2.
          f.tapCount += 1;
        } else {
          f.swipe = true;
          f.tapCount = 0;
        }
      } else {
        f.tapCount = 0;
      }
    } else {
      f.duration += dt;
    }
  }
}

void TouchManager::UpdateEvents() {
  State& s = GetState();
  // The pass calls this last, when the flags of every finger are final.
  if (s.lockCount > 0 || s.Fingers.empty()) return;
  // Subscribers may touch the list (a scene load, a test resetting state): walk a copy.
  const std::vector<FingerPtr> fingers = s.Fingers;
  for (const FingerPtr& fp : fingers) {
    TouchFinger& f = *fp;
    if (f.Down()) {
      // A reused finger still refers to the target of its previous press.
      f.touchable = nullptr;
      if (Touchable::AnyEnabled()) {
        const auto& hits = HitUI(f.screenPosition);
        // Only the front-most hit is asked, so an object without a Touchable blocks any target
        // behind it.
        if (!hits.empty()) {
          if (Engine::GameObject* hit = hits.front().gameObject.Get()) f.touchable = hit->GetComponent<Touchable>();
        }
      }
      s.OnTouchDown.Invoke(f);
    } else if (f.down && f.lastDown) {
      const Engine::Vec2 d = f.screenPosition - f.lastScreenPosition;
      // Compares squared lengths: 1e-10 stands for a move of 0.00001 pixels, so a resting finger
      // raises no move event.
      if (d.x * d.x + d.y * d.y >= 1e-10f) s.OnTouchMove.Invoke(f);
    } else if (f.Up()) {
      s.OnTouchUp.Invoke(f);
    }
    // These flags are set only at a release, so a tap or swipe event follows OnTouchUp for the
    // same finger.
    if (f.tap) s.OnTouchTap.Invoke(f);
    if (f.swipe) s.OnTouchSwipe.Invoke(f);
  }
}

// Marks the finger as held in this pass. When the id is not being tracked this is a new press,
// which takes back the inactive object of that id or creates one.
void TouchManager::UpdateFinger(int index, Engine::Vec2 screenPosition) {
  State& s = GetState();
  TouchFinger* finger = FindFinger(index);
  if (finger == nullptr) {
    FingerPtr f;
    const int inactive = FindInactiveFingerIndex(index);
    if (inactive >= 0) {
      f = s.InactiveFingers[static_cast<std::size_t>(inactive)];
      s.InactiveFingers.erase(s.InactiveFingers.begin() + inactive);
      // A series of taps only holds while the gaps stay short.
      if (f->duration > s.TapThreshold) f->tapCount = 0;
      f->duration = 0.0f;
      f->down = false;
      f->lastDown = false;
      f->tap = false;
      f->swipe = false;
      f->canceled = false;
    } else {
      f = std::make_shared<TouchFinger>();
      f->index = index;
    }
    // All three positions start equal, so a new press reports no movement.
    f->startScreenPosition = screenPosition;
    f->lastScreenPosition = screenPosition;
    f->screenPosition = screenPosition;
    // Sampled once at the press; the value stays the same when the finger later moves on or off
    // the UI.
    f->startFromUI = PointOverUI(screenPosition);
    s.Fingers.push_back(f);
    finger = f.get();
  }
  finger->down = true;
  finger->screenPosition = screenPosition;
}

const std::vector<Engine::RaycastResult>& TouchManager::HitUI(Engine::Vec2 screenPosition) {
  return HitUI(screenPosition, GetState().GUILayers);
}

const std::vector<Engine::RaycastResult>& TouchManager::HitUI(Engine::Vec2 screenPosition,
                                                               std::uint32_t layerMask) {
  State& s = GetState();
  // Cleared first, so that without a current event system the caller gets an empty list and not
  // the previous hits.
  s.tempRaycastResults.clear();
  if (layerMask == 0) layerMask = Engine::EventSystem::AllLayers;
  Engine::EventSystem* current = Engine::EventSystem::Current();
  if (current != nullptr) {
    if (s.tempEventSystem.Get() != current) s.tempEventSystem = current;
    s.tempRaycastResults = Engine::EventSystem::RaycastAll(screenPosition, layerMask);
  }
  return s.tempRaycastResults;
}

bool TouchManager::PointOverUI(Engine::Vec2 screenPosition) { return !HitUI(screenPosition).empty(); }

float TouchManager::ScalingFactor() {
  const float dpi = Engine::Screen::Dpi();
  // Written as a negated test so that a NaN density also falls back to 1.
  if (!(dpi > 0.0f)) return 1.0f;
  return std::sqrt(static_cast<float>(GetState().ReferenceDpi)) / std::sqrt(dpi);
}

bool TouchManager::AnyMouseButtonSet() {
  // Limits the configured count to the buttons the engine has.
  const int n = std::min(GetState().maxMouseButton, Engine::Input::MouseButtonCount);
  for (int b = 0; b < n; ++b) {
    if (Engine::Input::GetMouseButton(b)) return true;
  }
  return false;
}

// Searches only the fingers in the active list, newest press first; null when the id is not among
// them.
TouchFinger* TouchManager::FindFinger(int index) {
  auto& fingers = GetState().Fingers;
  for (auto it = fingers.rbegin(); it != fingers.rend(); ++it) {
    if ((*it)->index == index) return it->get();
  }
  return nullptr;
}

int TouchManager::FindInactiveFingerIndex(int index) {
  const auto& fingers = GetState().InactiveFingers;
  for (int i = static_cast<int>(fingers.size()) - 1; i >= 0; --i) {
    if (fingers[static_cast<std::size_t>(i)]->index == index) return i;
  }
  return -1;
}

}  // namespace Trel
