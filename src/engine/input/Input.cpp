/*
 * Turns SDL events and injected input into per-frame state that the game polls. HandleEvent
 * converts coordinates and ids and appends events to the queue in one static State; the getters
 * see nothing of them until BeginFrame runs Apply over that queue. Apply admits at most one press
 * or release per button, back key or tracked finger in a frame, and BeginFrame carries what it
 * refuses into the next frame in the same order. ReleaseAll goes through the same queue, while
 * SetMultiTouchEnabled and ResetState change the state at once.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

enum class Kind { MouseButton, MousePosition, TouchDown, TouchMove, TouchUp, TouchCancel, BackKey, LetGo };

struct Event {
  Kind kind;
  int id = 0;  // finger id or mouse button
  bool down = false;
  float x = 0.0f;
  float y = 0.0f;
};

// A control is what one event acts on; an event waiting for the next frame holds back
// every later event of the same control so that their order is kept.
struct Control {
  int group;  // 0 touch, 1 mouse button, 2 back key
  int id;
  bool operator==(const Control&) const = default;
};

// Finger 3 gives {0, 3} and button 3 gives {1, 3}, so a waiting finger does not block the button
// of the same number. MousePosition falls into the default with id 0 and so shares finger 0's
// control, which is why BeginFrame exempts it from the held-back check.
Control ControlOf(const Event& e) {
  switch (e.kind) {
    case Kind::MouseButton:
      return {1, e.id};
    case Kind::BackKey:
      return {2, 0};
    case Kind::LetGo:
      return {3, 0};
    default:
      return {0, e.id};
  }
}

struct State {
  std::vector<Event> queue;
  // In the order the fingers went down. A finished touch stays for the frame that reports it and
  // is erased by the next BeginFrame.
  std::vector<Touch> touches;
  std::vector<int> ignoredFingers;  // down while multi-touch was off and another finger held
  std::array<bool, Input::MouseButtonCount> held{};
  std::array<bool, Input::MouseButtonCount> pressed{};
  std::array<bool, Input::MouseButtonCount> released{};
  float mouseX = 0.0f;
  float mouseY = 0.0f;
  bool backHeld = false;
  bool backPressed = false;
  bool backReleased = false;
  bool multiTouch = true;
  bool mouseActsAsFinger = true;
  bool reportedBadIndex = false;
  // SDL finger ids are large opaque numbers; the game sees small ids, lowest free first.
  std::vector<std::pair<std::int64_t, int>> sdlFingers;
  // Set while a left-button drag is being turned into a touch. Its id comes from the same pool as
  // those in sdlFingers, so LowestFreeFingerId has to check both.
  std::optional<int> mouseFinger;
};

State& S() {
  static State state;
  return state;
}

// The result points into the touches vector, so a push_back or erase there can leave it dangling;
// use it before changing the vector.
Touch* FindTouch(int fingerId) {
  for (Touch& t : S().touches) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

bool Finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

bool IsIgnored(int fingerId) {
  const auto& v = S().ignoredFingers;
  return std::find(v.begin(), v.end(), fingerId) != v.end();
}

void Unignore(int fingerId) {
  auto& v = S().ignoredFingers;
  v.erase(std::remove(v.begin(), v.end(), fingerId), v.end());
}

// Deltas add up over the moves of one frame: x going 10, 14, 11 gives +4 and -3, so deltaX ends at
// 1. Only a Stationary touch turns into Moved; one that began this frame stays Began however far
// it moves, so the game does not miss its start.
void MoveTo(Touch& t, float x, float y) {
  t.deltaX += x - t.x;
  t.deltaY += y - t.y;
  if (t.phase == TouchPhase::Stationary && (x != t.x || y != t.y)) t.phase = TouchPhase::Moved;
  t.x = x;
  t.y = y;
}

// Applies one event to the frame being built; false means it belongs to the next frame.
bool Apply(const Event& e, std::array<bool, Input::MouseButtonCount>& mouseEdge, bool& backEdge) {
  State& s = S();
  switch (e.kind) {
    case Kind::MousePosition:
      s.mouseX = e.x;
      s.mouseY = e.y;
      return true;
    case Kind::MouseButton: {
      // One change per button and frame; a second one waits. The id indexes the arrays unchecked,
      // so whoever queues a button event must have tested it with ValidButton.
      if (mouseEdge[e.id]) return false;
      // An event that repeats the current state raises no flag and leaves the frame's one change
      // unused.
      if (e.down != s.held[e.id]) {
        s.held[e.id] = e.down;
        (e.down ? s.pressed : s.released)[e.id] = true;
        mouseEdge[e.id] = true;
      }
      return true;
    }
    case Kind::LetGo:
      // Buttons and keys held when the window went away are let go without a release, which
      // would read as a click or a back press.
      s.held.fill(false);
      s.backHeld = false;
      return true;
    case Kind::BackKey:
      if (backEdge) return false;
      if (e.down != s.backHeld) {
        s.backHeld = e.down;
        (e.down ? s.backPressed : s.backReleased) = true;
        backEdge = true;
      }
      return true;
    case Kind::TouchDown: {
      // A new down is judged afresh, even for a finger ignored until now. Clearing the entry first
      // also keeps the push_back below from listing the finger twice.
      Unignore(e.id);
      if (Touch* t = FindTouch(e.id)) {
        // The id is being reused while its old touch is still reported as finished, so the new
        // touch starts next frame, after BeginFrame has erased the old one.
        if (Finished(*t)) return false;
        MoveTo(*t, e.x, e.y);  // a second down for a held finger is only news of where it is
        return true;
      }
      const bool anotherHeld = std::any_of(s.touches.begin(), s.touches.end(),
                                           [](const Touch& t) { return !Finished(t); });
      if (!s.multiTouch && anotherHeld) {
        s.ignoredFingers.push_back(e.id);
        return true;
      }
      Touch t;
      t.fingerId = e.id;
      t.phase = TouchPhase::Began;
      t.x = e.x;
      t.y = e.y;
      s.touches.push_back(t);
      return true;
    }
    case Kind::TouchMove: {
      Touch* t = FindTouch(e.id);
      // Moves of ignored or unknown fingers find no touch and are dropped, but still count as
      // applied, so they don't pile up in the queue.
      if (t != nullptr && !Finished(*t)) MoveTo(*t, e.x, e.y);
      return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      if (IsIgnored(e.id)) {
        Unignore(e.id);
        return true;
      }
      Touch* t = FindTouch(e.id);
      if (t == nullptr || Finished(*t)) return true;
      // BeginFrame has already set older touches to Stationary, so Began here means the finger
      // went down in this same pass. Refusing the lift gives the game one frame with Began before
      // the one with Ended.
      if (t->phase == TouchPhase::Began) return false;
      if (e.kind == Kind::TouchUp) {
        // The lift may bring a new position, so it is added to the last frame's delta before the
        // phase changes. A cancel carries no position and leaves the touch where it was.
        MoveTo(*t, e.x, e.y);
        t->phase = TouchPhase::Ended;
      } else {
        t->phase = TouchPhase::Canceled;
      }
      return true;
    }
  }
  return true;
}

void Queue(const Event& e) { S().queue.push_back(e); }

bool ValidButton(int button) { return button >= 0 && button < Input::MouseButtonCount; }

// With ids 0 and 2 in use the answer is 1. The loop ends because only finitely many ids are taken.
int LowestFreeFingerId() {
  const State& s = S();
  for (int id = 0;; ++id) {
    bool used = s.mouseFinger && *s.mouseFinger == id;
    for (const auto& [sdlId, gameId] : s.sdlFingers) used = used || gameId == id;
    if (!used) return id;
  }
}

// SDL reports window coordinates with y down; the game works in screen pixels with y up.
// Pixel centres map onto pixel centres so the two directions stay exact inverses.
std::pair<float, float> FromWindow(Uint32 windowId, float wx, float wy) {
  // The scale stays 1 when the window is unknown or has no size, which also avoids a division by
  // zero. For a 540x960 window on a 1080x1920 screen both factors are 2, and window point (0, 0)
  // becomes (1, 1919).
  float sx = 1.0f;
  float sy = 1.0f;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(Screen::Width()) / static_cast<float>(ww);
      sy = static_cast<float>(Screen::Height()) / static_cast<float>(wh);
    }
  }
  return {(wx + 0.5f) * sx, static_cast<float>(Screen::Height()) - (wy + 0.5f) * sy};
}

// SDL numbers the buttons left 1, middle 2, right 3, while the game has right before middle.
// Further buttons just shift down by one, so SDL's 4 becomes 3; results outside the tracked range
// are left for ValidButton to reject.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return static_cast<int>(sdlButton) - 1;
  }
}

// Only a finger down passes create. A move or lift of an unmapped finger, such as one forgotten by
// ReleaseAll, gets -1 and HandleEvent drops it.
int GameFingerFor(SDL_FingerID sdlId, bool create) {
  State& s = S();
  for (const auto& [known, gameId] : s.sdlFingers) {
    if (known == static_cast<std::int64_t>(sdlId)) return gameId;
  }
  if (!create) return -1;
  const int id = LowestFreeFingerId();
  s.sdlFingers.emplace_back(static_cast<std::int64_t>(sdlId), id);
  return id;
}

void ForgetSdlFinger(SDL_FingerID sdlId) {
  auto& v = S().sdlFingers;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&](const auto& p) { return p.first == static_cast<std::int64_t>(sdlId); }),
          v.end());
}

}  // namespace

// Clears last frame's flags and finished touches first, then replays the queue. If button 0 goes
// down, up and down between two frames, this frame shows the press, the next one the release and
// the third the second press.
void Input::BeginFrame() {
  State& s = S();
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), Finished), s.touches.end());
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaX = 0.0f;
    t.deltaY = 0.0f;
  }
  s.pressed.fill(false);
  s.released.fill(false);
  s.backPressed = false;
  s.backReleased = false;

  std::array<bool, MouseButtonCount> mouseEdge{};
  bool backEdge = false;
  std::vector<Event> later;
  std::vector<Control> heldBack;
  std::vector<Event> queue;
  queue.swap(s.queue);
  for (const Event& e : queue) {
    const Control c = ControlOf(e);
    // The pointer position is a plain latest value, so it is applied even while finger 0, which
    // has the same control, is waiting.
    const bool blocked = e.kind != Kind::MousePosition &&
                         std::find(heldBack.begin(), heldBack.end(), c) != heldBack.end();
    if (blocked || !Apply(e, mouseEdge, backEdge)) {
      later.push_back(e);
      // Only the first refused event records its control; later ones of that control are blocked
      // by it without reaching Apply, so a lift can't overtake its press.
      if (!blocked) heldBack.push_back(c);
    }
  }
  s.queue = std::move(later);
}

std::uint64_t Input::AttachTo(World& world) {
  // Before every other input-phase hook, so they all read this frame's state.
  return world.AddFrameHook(FramePhase::Input, &Input::BeginFrame, -1000);
}

bool Input::GetMouseButton(int button) { return ValidButton(button) && S().held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().pressed[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().released[button]; }
float Input::MouseX() { return S().mouseX; }
float Input::MouseY() { return S().mouseY; }

bool Input::MouseInsideScreen() {
  const float x = S().mouseX;
  const float y = S().mouseY;
  return x >= 0.0f && y >= 0.0f && x < static_cast<float>(Screen::Width()) &&
         y < static_cast<float>(Screen::Height());
}

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  State& s = S();
  if (index < 0 || index >= static_cast<int>(s.touches.size())) {
    if (!s.reportedBadIndex) {
      s.reportedBadIndex = true;
      Log::Warn("input: touch index {} out of range (count {})", index, s.touches.size());
    }
    return Touch{};
  }
  return s.touches[static_cast<std::size_t>(index)];
}

// This is the live list, not a snapshot: BeginFrame, SetMultiTouchEnabled(false) and ResetState
// change it, so don't keep iterators or element references across them.
const std::vector<Touch>& Input::Touches() { return S().touches; }

bool Input::MultiTouchEnabled() { return S().multiTouch; }

void Input::SetMultiTouchEnabled(bool enabled) {
  State& s = S();
  s.multiTouch = enabled;
  if (enabled) return;
  // Keep the first held finger; the others stop being reported until they lift.
  bool kept = false;
  std::vector<Touch> remaining;
  for (const Touch& t : s.touches) {
    // Finished touches stay so that their end is still reported for the rest of this frame; they
    // don't count as the finger to keep.
    if (Finished(t)) {
      remaining.push_back(t);
    } else if (!kept) {
      kept = true;
      remaining.push_back(t);
    } else {
      s.ignoredFingers.push_back(t.fingerId);
    }
  }
  s.touches = std::move(remaining);
}

bool Input::GetBackKey() { return S().backHeld; }
bool Input::GetBackKeyDown() { return S().backPressed; }
bool Input::GetBackKeyUp() { return S().backReleased; }

bool Input::MouseActsAsFinger() { return S().mouseActsAsFinger; }
void Input::SetMouseActsAsFinger(bool enabled) { S().mouseActsAsFinger = enabled; }

void Input::InjectMouseButton(int button, bool down) {
  if (!ValidButton(button)) {
    Log::Warn("input: mouse button {} ignored (0..{} are tracked)", button, MouseButtonCount - 1);
    return;
  }
  Queue({Kind::MouseButton, button, down});
}

void Input::InjectMousePosition(float x, float y) { Queue({Kind::MousePosition, 0, false, x, y}); }
void Input::InjectTouchDown(int fingerId, float x, float y) { Queue({Kind::TouchDown, fingerId, true, x, y}); }
void Input::InjectTouchMove(int fingerId, float x, float y) { Queue({Kind::TouchMove, fingerId, true, x, y}); }
void Input::InjectTouchUp(int fingerId, float x, float y) { Queue({Kind::TouchUp, fingerId, false, x, y}); }
void Input::InjectTouchCancel(int fingerId) { Queue({Kind::TouchCancel, fingerId, false}); }

// Cancels are queued behind whatever is already waiting, so a touch whose down is still in the
// queue shows as Began first and as Canceled a frame later. A finger that has already lifted by
// then gets a cancel that Apply ignores.
void Input::ReleaseAll() {
  State& s = S();
  std::vector<int> fingers = s.ignoredFingers;
  for (const Touch& t : s.touches) {
    if (!Finished(t)) fingers.push_back(t.fingerId);
  }
  for (const Event& e : s.queue) {
    if (e.kind == Kind::TouchDown) fingers.push_back(e.id);
  }
  // A finger can be found in more than one of the three sources; sorting and removing duplicates
  // leaves one cancel for each.
  std::sort(fingers.begin(), fingers.end());
  fingers.erase(std::unique(fingers.begin(), fingers.end()), fingers.end());
  for (int id : fingers) InjectTouchCancel(id);
  Queue({Kind::LetGo});
  // The press that started them is over: the next press of the mouse or a finger is a new touch.
  s.mouseFinger.reset();
  s.sdlFingers.clear();
}
void Input::InjectBackKey(bool down) { Queue({Kind::BackKey, 0, down}); }

bool Input::HandleEvent(const SDL_Event& event) {
  State& s = S();
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      // Touch screens also send mouse events made from the touches; the touches count.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      const auto [x, y] = FromWindow(event.motion.windowID, static_cast<float>(event.motion.x),
                                     static_cast<float>(event.motion.y));
      InjectMousePosition(x, y);
      if (s.mouseFinger) InjectTouchMove(*s.mouseFinger, x, y);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const int button = MouseButtonIndex(event.button.button);
      const auto [x, y] = FromWindow(event.button.windowID, static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y));
      // Queued ahead of the button, so the frame that reports the click also has the pointer where
      // it happened.
      InjectMousePosition(x, y);
      // Queued directly, since InjectMouseButton would log a warning for each click of an
      // untracked button.
      if (ValidButton(button)) Queue({Kind::MouseButton, button, down});
      if (button == 0 && s.mouseActsAsFinger) {
        if (down && !s.mouseFinger) {
          s.mouseFinger = LowestFreeFingerId();
          InjectTouchDown(*s.mouseFinger, x, y);
        } else if (!down && s.mouseFinger) {
          InjectTouchUp(*s.mouseFinger, x, y);
          s.mouseFinger.reset();
        }
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window from the top left, so at height 1920
      // a y of 0.25 becomes 1440.
      const float x = event.tfinger.x * static_cast<float>(Screen::Width());
      const float y = (1.0f - event.tfinger.y) * static_cast<float>(Screen::Height());
      const int id = GameFingerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return true;
      if (event.type == SDL_FINGERDOWN) {
        InjectTouchDown(id, x, y);
      } else if (event.type == SDL_FINGERMOTION) {
        InjectTouchMove(id, x, y);
      } else {
        InjectTouchUp(id, x, y);
        // The id is free again at once, though its touch may not have been reported as ended yet.
        // A new finger that takes it is still kept apart, because Apply makes its down wait for
        // the old touch to go.
        ForgetSdlFinger(event.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode key = event.key.keysym.sym;
      if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) return false;
      // Auto-repeat is reported as handled but not queued, so holding the key gives a single
      // press.
      if (event.key.repeat != 0) return true;
      InjectBackKey(event.type == SDL_KEYDOWN);
      return true;
    }
    default:
      return false;
  }
}

// Also drops queued events and finger mappings, and puts the multi-touch and mouse-as-finger
// settings back to on.
void Input::ResetState() { S() = State{}; }

}  // namespace Engine
