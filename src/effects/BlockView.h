#pragma once
// What the effects see of a block on the screen: the scene object of one block and the board
// record it shows (shared with the board model, never copied), with the picture chosen for
// it. The game's block view, UI::BlockItem, is one; the effects only ever name this base, so
// they need nothing from the game screen.
#include "board/BlockData.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace UI {

class BlockView : public Engine::Component {
 public:
  const Models::BlockData& GetData() const { return _data; }
  // Slots of the record; 0 while the view is unbound.
  int GetLength() const;
  int GetColor() const;
  int GetPosIndex() const;
  int GetSpecial() const;
  bool IsSpecial() const;
  bool IsStone() const;
  // The board's ice at the block's cell: frozen (HaveIce), frozen or thawed (IsIce).
  bool HaveIce() const;
  bool IsIce() const;
  const Engine::SpritePtr& GetSprite() const { return _tmpSprite; }

 protected:
  int Slot(int key) const;

  Models::BlockData _data;
  Engine::SpritePtr _tmpSprite;
};

}  // namespace UI
