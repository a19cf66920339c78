/*
 * Converts the finger's screen points into the touched object's local space, answering zero when
 * the object is gone.
 */
#include "input/TouchFinger.h"

#include "input/TouchManager.h"
#include "input/Touchable.h"

namespace Trel {

Engine::Vec2 TouchFinger::TouchPosition() const {
  Engine::Vec2 local;
  const Touchable* t = touchable.Get();
  if (t == nullptr || !t->ToLocal(screenPosition, local)) return {};
  return local;
}

Engine::Vec2 TouchFinger::StartTouchDelta() const {
  const Touchable* t = touchable.Get();
  Engine::Vec2 now, start;
  // Both points use the object's present transform, so its own movement since the press cancels
  // out.
  if (t == nullptr || !t->ToLocal(screenPosition, now) || !t->ToLocal(startScreenPosition, start)) return {};
  return now - start;
}

Engine::Vec2 TouchFinger::StartDragDelta() const {
  const Touchable* t = touchable.Get();
  if (t == nullptr) return {};
  // At scale 0.5 a local offset of 100 becomes 50.
  return StartTouchDelta() * t->GetGameObject()->LocalScale().x;
}

bool TouchFinger::HitUI() const { return TouchManager::PointOverUI(screenPosition); }

}  // namespace Trel
