#pragma once
// Turns the engine's raw touches (or the mouse, when no finger touches) into tracked fingers
// with press, move, release, tap and swipe events, and finds the touchable under a new press.
// It does no work on its own: its owner runs one input pass per frame (InputManagerLoop) and
// the events are raised inside that call. All state is static and lives for the whole run,
// across scene loads (a touchable of an unloaded scene simply reads as absent).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "input/TouchEvent.h"
#include "input/TouchFinger.h"

namespace Trel {

class TouchManager {
 public:
  using FingerPtr = std::shared_ptr<TouchFinger>;
  using FingerEvent = TouchEvent<TouchFinger&>;

  struct State {
    std::vector<FingerPtr> Fingers;
    std::vector<FingerPtr> InactiveFingers;
    std::vector<Engine::RaycastResult> tempRaycastResults;
    FingerEvent OnTouchDown, OnTouchUp, OnTouchMove, OnTouchTap, OnTouchSwipe;
    TouchEvent<> OnIdle;
    int lockCount = 0;
    float TapThreshold = 0.5f;
    float SwipeThreshold = 50.0f;
    int ReferenceDpi = 200;
    float idleTimeout = 5.0f;
    std::uint32_t GUILayers = 0;  // 0: every layer counts
    int maxMouseButton = 7;
    Engine::Ref<Engine::EventSystem> tempEventSystem;
    double lastInputTime = 0.0;
    bool updateIdleTimer = false;
  };

  static State& GetState();
  static void ResetState();

  // Events; subscribe with OnTouchDown().Subscribe(fn) and keep the token.
  static FingerEvent& OnTouchDown() { return GetState().OnTouchDown; }
  static FingerEvent& OnTouchUp() { return GetState().OnTouchUp; }
  static FingerEvent& OnTouchMove() { return GetState().OnTouchMove; }
  static FingerEvent& OnTouchTap() { return GetState().OnTouchTap; }
  static FingerEvent& OnTouchSwipe() { return GetState().OnTouchSwipe; }
  static TouchEvent<>& OnIdle() { return GetState().OnIdle; }

  // One input pass; nothing at all while lockCount > 0.
  static void InputManagerLoop();

  // Raycast targets under the point, front-most first, on the given layers (0: all). The list
  // is shared: the next call overwrites it.
  static const std::vector<Engine::RaycastResult>& HitUI(Engine::Vec2 screenPosition);
  static const std::vector<Engine::RaycastResult>& HitUI(Engine::Vec2 screenPosition, std::uint32_t layerMask);
  static bool PointOverUI(Engine::Vec2 screenPosition);

  // sqrt(ReferenceDpi / screen dpi), or 1 when the screen reports no density.
  static float ScalingFactor();
  static bool AnyMouseButtonSet();
  static float IdleTimeout() { return GetState().idleTimeout; }

  static TouchFinger* FindFinger(int index);
  // Position in InactiveFingers, or -1.
  static int FindInactiveFingerIndex(int index);

 private:
  static void BeginFingers();
  static void ProcessFingers();
  static void EndFingers();
  static void UpdateEvents();
  static void UpdateFinger(int index, Engine::Vec2 screenPosition);
};

}  // namespace Trel
