#pragma once
// Marks a UI element as a touch target. The identifiers let whoever receives a finger event
// find the game object behind the element: a block view keeps its block record in objectID.
// Hits are taken from the element's own object only (the topmost hit object's Touchable), so
// the object that carries this component must also be the one with a raycast graphic.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Trel {

struct TouchFinger;

class Touchable : public Engine::Component {
 public:
  using Callback = std::function<void(Touchable&)>;

  int intID = 0;
  std::string stringID;
  std::any objectID;

  // Per-element subscribers, for owners that want them; the touch manager itself raises only
  // its global events.
  Callback OnTouchDown, OnTouchMove, OnTouchUp, OnTouchTap, OnTouchSwipe;

  // Every enabled touchable, in the order they were enabled.
  static const std::vector<Engine::Ref<Touchable>>& TouchableList();
  static bool AnyEnabled();

  // The screen point in this element's local space (its pivot is the origin). False, with
  // (-inf, -inf), when the element is not on a canvas.
  bool ToLocal(Engine::Vec2 screenPos, Engine::Vec2& localPos) const;

  void EventFingerDown(const TouchFinger& finger);
  void EventFingerMove(const TouchFinger& finger);
  void EventFingerUp(const TouchFinger& finger);
  void EventFingerTap(const TouchFinger& finger);
  void EventFingerSwipe(const TouchFinger& finger);

  // The object's touchable, added when it has none; null for a null object.
  static Touchable* GetTouchable(Engine::GameObject* object);

  static void ResetState();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Trel
