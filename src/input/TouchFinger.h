#pragma once
// One tracked finger (the mouse is finger 0). The touch manager reuses these objects: a
// finger released and touched again with the same id comes back as the same object, which
// is how taps are counted.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Trel {

class Touchable;

struct TouchFinger {
  int index = 0;
  Engine::Vec2 startScreenPosition;
  Engine::Vec2 screenPosition;
  Engine::Vec2 lastScreenPosition;
  // Unscaled seconds held while active; seconds since the release while inactive.
  float duration = 0.0f;
  bool down = false;
  bool lastDown = false;
  bool tap = false;
  int tapCount = 0;
  bool swipe = false;
  // Released by a cancel (the window went away, the system took the touch), not lifted: no
  // tap, no swipe, and a drag it drove goes back to where it started.
  bool canceled = false;
  bool startFromUI = false;
  // The target hit at the press; absent once its object is gone.
  Engine::Ref<Touchable> touchable;

  // Pressed in this pass.
  bool Down() const { return down && !lastDown; }
  // Released in this pass.
  bool Up() const { return !down && lastDown; }
  // Pixels moved since the press.
  Engine::Vec2 StartDelta() const { return screenPosition - startScreenPosition; }

  // The current position in the touchable's local space; (0, 0) without a touchable.
  Engine::Vec2 TouchPosition() const;
  // local(current) - local(start), both converted with the touchable's current placement, so
  // a target that follows the finger still reports the finger's full offset.
  Engine::Vec2 StartTouchDelta() const;
  // StartTouchDelta scaled by the touchable's local x scale.
  Engine::Vec2 StartDragDelta() const;

  bool HitUI() const;
};

}  // namespace Trel
