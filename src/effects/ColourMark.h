#pragma once
// The colour mark on a block picture, a ready bar or the hint ghost: a child object showing the
// symbol of the block's colour while the colour marks are switched on (Manager::ColourMarks).
// Special blocks keep their own look and carry none.
#include "engine/core/GameObject.h"

namespace UI {

class ColourMark {
 public:
  static constexpr const char* ChildName = "colourMark";
  // The mark's side on a block view, in units (cells are 116).
  static constexpr float BlockSize = 64.0f;

  // A hidden mark child of `parent`, `size` units square, centred on `at` (parent-local).
  static Engine::GameObject* Build(Engine::GameObject* parent, float size, Engine::Vec2 at);
  // Shows the symbol of `colour` on `mark` when the marks are on and the block is plain
  // (`special` 0); hides it otherwise. A null mark does nothing.
  static void Show(Engine::GameObject* mark, int colour, int special);
  static bool IsShown(const Engine::GameObject* mark);
};

}  // namespace UI
