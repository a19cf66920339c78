#pragma once
// Draws the world: every root object with a Canvas (by sorting order, then root order),
// its subtree in sibling order (later siblings on top), each object through its transform
// from the canvas, each graphic with the opacity of the canvas groups above it and clipped
// by the masks above it. Inactive objects and disabled graphics are skipped.
//
// It remembers the frame each backend shows: a frame that looks the same is not drawn
// again, and a backend that keeps its pixels redraws only the rectangles where the new
// frame differs (see DamageTracker).
#include <cstdint>
#include <vector>

#include "engine/render/DamageTracker.h"
#include "engine/render/DrawList.h"

namespace Engine {

class World;
class GameObject;
struct DrawContext;

class SceneRenderer {
 public:
  // Fills the draw list for a screen of that size.
  void Build(World& world, int screenWidth, int screenHeight);
  // Builds and draws a frame; answers whether it drew. Forced, the whole frame is drawn.
  // Otherwise a frame identical to the one the backend shows is not drawn again, and a
  // backend that keeps its pixels redraws only what changed.
  bool Render(World& world, RenderBackend& backend, bool force = true);
  // Draws the list built last (as Render does after its Build).
  bool Draw(RenderBackend& backend, bool force = true);

  const DrawList& List() const { return _list; }
  // Whether anything that changes what is drawn changed since the last Build (DrawChanges):
  // a loop may skip building a frame that would look the same.
  bool NeedsBuild() const;
  // Builds that found a different frame although nothing was marked as changed (a setter
  // that forgot DrawChanges::Mark): logged once; tests expect none.
  int UnmarkedChanges() const { return _unmarkedChanges; }
  // The rectangles the last drawn frame redrew (the whole screen for a whole frame).
  const std::vector<PixelRect>& LastDamage() const { return _lastDamage; }
  std::int64_t LastDamagedPixels() const;
  Color ClearColor() const { return _clear; }
  void SetClearColor(const Color& c) { _clear = c; }

 private:
  void Visit(GameObject* go, DrawContext& parent, bool isRoot);

  DrawList _list;
  int _listWidth = 0;
  int _listHeight = 0;
  std::uint64_t _builtAtChange = 0;
  bool _built = false;
  int _unmarkedChanges = 0;
  Color _clear = Color::Black();
  // What the backend shows.
  DrawList _shown;
  const RenderBackend* _shownOn = nullptr;
  int _shownWidth = 0;
  int _shownHeight = 0;
  Color _shownClear;
  DamageTracker _tracker;
  std::vector<PixelRect> _lastDamage;
};

}  // namespace Engine
