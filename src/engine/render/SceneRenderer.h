#pragma once
// Draws the world: every root object with a Canvas (by sorting order, then root order),
// its subtree in sibling order (later siblings on top), each object through its transform
// from the canvas, each graphic with the opacity of the canvas groups above it and clipped
// by the masks above it. Inactive objects and disabled graphics are skipped.
#include <cstdint>

#include "engine/render/DrawList.h"

namespace Engine {

class World;
class GameObject;
struct DrawContext;

class SceneRenderer {
 public:
  // Fills the draw list for a screen of that size.
  void Build(World& world, int screenWidth, int screenHeight);
  // Builds and draws a whole frame. Unless forced, a frame identical to the one drawn last
  // time on this backend is not drawn again; answers whether it drew.
  bool Render(World& world, RenderBackend& backend, bool force = true);

  const DrawList& List() const { return _list; }
  Color ClearColor() const { return _clear; }
  void SetClearColor(const Color& c) { _clear = c; }

 private:
  void Visit(GameObject* go, DrawContext& parent, bool isRoot);

  DrawList _list;
  Color _clear = Color::Black();
  std::uint64_t _lastSignature = 0;
  const RenderBackend* _lastBackend = nullptr;
  int _lastWidth = 0;
  int _lastHeight = 0;
};

}  // namespace Engine
