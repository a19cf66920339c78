#pragma once
// Finds what lies under a screen point, and drives buttons from the pointer.
// Raycasts go through every canvas (higher sorting order in front), collect the raycast
// targets whose rectangle holds the point, and answer them front-most first. Masks clip
// them, canvas groups that do not block raycasts hide their subtree, inactive or disabled
// graphics never answer.
//
// Screen points are pixels with the origin at the bottom-left, y up (as Input reports them).
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Vec2 screenPosition;
  int depth = 0;  // draw order: larger is further in front
};

class Button;

class EventSystem : public Component {
 public:
  static constexpr std::uint32_t AllLayers = 0xffffffffu;

  // The first live event system (null when there is none).
  static EventSystem* Current();

  // Uses the current world and Screen's size. Layers outside 0..31 only pass AllLayers.
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint, std::uint32_t layerMask = AllLayers);
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint, int screenWidth, int screenHeight,
                                               std::uint32_t layerMask = AllLayers);
  // The point in the rectangle object's local space (its pivot is the origin). False when the
  // object has no canvas or its transform cannot be inverted.
  static bool ScreenPointToLocalPointInRectangle(const GameObject* rect, Vec2 screenPoint, Vec2& local);
  static bool RectangleContainsScreenPoint(const GameObject* rect, Vec2 screenPoint);
  // The other way: a local point of the object to screen pixels (y up).
  static bool LocalPointToScreenPoint(const GameObject* rect, Vec2 local, Vec2& screen);

  // Whether a raycast target lies under the point.
  static bool IsPointerOverGameObject(Vec2 screenPoint);

  // The button being held, if any.
  Button* PressedButton() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PointerDown(Vec2 point);
  void PointerUp(Vec2 point);
  static Button* ButtonAt(Vec2 point);

  Ref<Component> _pressed;
  int _fingerId = -1;  // the finger that pressed (-1: the mouse)
  bool _down = false;
};

}  // namespace Engine
