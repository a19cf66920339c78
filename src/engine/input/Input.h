#pragma once
// Pointer and key state as the game reads it: mouse buttons, touches with finger ids and
// phases, and the back key. Everything that happens between two frames is queued and
// published at the start of the next frame (BeginFrame), so a press and a release that
// land in the same frame still show as two frames: pressed, then released.
//
// Positions are screen pixels with the origin at the bottom-left corner and y pointing
// up, the same way the scene's y points up.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace Engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  float x = 0.0f;
  float y = 0.0f;
  // Movement since the previous frame.
  float deltaX = 0.0f;
  float deltaY = 0.0f;

  Vec2 Position() const { return {x, y}; }
  Vec2 DeltaPosition() const { return {deltaX, deltaY}; }
};

class Input {
 public:
  static constexpr int MouseButtonCount = 7;

  // Publishes the events queued since the previous frame; "this frame" flags start over.
  static void BeginFrame();
  // Runs BeginFrame at the start of every frame of the world (its input phase). Answers the
  // hook id; the hook goes away with the world.
  static std::uint64_t AttachTo(World& world);

  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonDown(int button);  // pressed this frame
  static bool GetMouseButtonUp(int button);    // released this frame
  static float MouseX();
  static float MouseY();
  static Vec2 MousePosition() { return {MouseX(), MouseY()}; }
  // The mouse lies in the screen rectangle (0, 0, width, height).
  static bool MouseInsideScreen();

  static int TouchCount();
  // An index outside 0..TouchCount()-1 logs and answers a default touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  // Off: only the first finger down is tracked until it lifts; others are ignored.
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  static bool GetBackKey();      // held
  static bool GetBackKeyDown();  // pressed this frame
  static bool GetBackKeyUp();    // released this frame

  // Desktop: the left mouse button also drives a finger, so a mouse drag is a touch.
  static bool MouseActsAsFinger();
  static void SetMouseActsAsFinger(bool enabled);

  // Injection, used by the windowed loop (through HandleEvent) and by tests.
  static void InjectMouseButton(int button, bool down);
  static void InjectMousePosition(float x, float y);
  static void InjectTouchDown(int fingerId, float x, float y);
  static void InjectTouchMove(int fingerId, float x, float y);
  static void InjectTouchUp(int fingerId, float x, float y);
  static void InjectTouchCancel(int fingerId);
  static void InjectBackKey(bool down);
  // The window went away (minimised, focus lost, the app sent to the background): every
  // touch held or pressed is cancelled and every button and key let go, from the next frame,
  // with no release of their own (no click, no back press); a release that comes later for
  // them is ignored.
  static void ReleaseAll();

  // Turns one SDL event into queued input. Window coordinates (y down) become screen
  // pixels (y up) using Screen's size. Answers whether the event was an input event.
  static bool HandleEvent(const SDL_Event& event);

  static void ResetState();
};

}  // namespace Engine
