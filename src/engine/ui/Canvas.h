#pragma once
// The root of a drawn UI tree. Its object spans the screen: its size is the canvas size in
// units (set from the scaler, or the screen's pixels without one) and its pivot sits at the
// matching point of the screen. Children are placed in canvas units; the scene renderer,
// the event system and touch code all map through the same canvas transform, so what is
// drawn at a point is what a touch at that point hits.
//
// Screen points here are pixels with the origin at the bottom-left and y up (as Input
// reports them).
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class Canvas : public Component {
 public:
  // Canvases draw in this order (lower first; equal ones in root order).
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    DrawChanges::Mark();
  }

  float ScaleFactor(int screenWidth, int screenHeight) const;
  Vec2 CanvasSize(int screenWidth, int screenHeight) const;
  // Canvas space (units around the canvas object's pivot, y up) to screen pixels.
  Affine2D CanvasToScreen(int screenWidth, int screenHeight) const;
  // Letterboxed canvases: the screen rectangle (top-left origin, y down) that shows the
  // canvas; otherwise absent (the whole screen).
  std::optional<PixelRect> Viewport(int screenWidth, int screenHeight) const;
  // Sets the object's size to the canvas size for that screen.
  void Refresh(int screenWidth, int screenHeight);

  // The canvas at the root of the object's tree (null when it has none).
  static Canvas* Of(const GameObject* object);
  // The object's local space to screen pixels, through its canvas; absent without one.
  static std::optional<Affine2D> LocalToScreen(const GameObject* object, int screenWidth, int screenHeight);

 private:
  int _sortingOrder = 0;
};

}  // namespace Engine
