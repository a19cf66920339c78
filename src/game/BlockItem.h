#pragma once
// The scene object of one block: a picture of the block's colour and length, bound to the
// board model's own record (shared, never copied), so a move of the model is a move of the
// view's record too. The turn flow marks the dragged view and reads how far each view fell.
#include <array>

#include "board/BlockData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace UI {

class BlockItem : public Engine::Component {
 public:
  using SpriteSet = std::array<Engine::SpritePtr, 4>;  // element n-1: a block of length n

  // Set by the template.
  Engine::Ref<Engine::GameObject> blockImgNode;
  SpriteSet blockSpriteFrameColor1, blockSpriteFrameColor2, blockSpriteFrameColor3, blockSpriteFrameColor4,
      blockSpriteFrameColor5;

  // Binds the view to a record and the game screen's drag decorations, picks the sprite of
  // its colour and length, and sizes the view to length x BlockWidth by BlockHeight.
  void UpdateUi(Models::BlockData data, Engine::GameObject* bgLightEff, Engine::GameObject* bgTip,
                Engine::GameObject* lightTip);

  const Models::BlockData& GetData() const { return _data; }
  int GetLength() const;
  int GetColor() const;
  int GetPosIndex() const;
  bool IsSpecial() const { return GetSpecial() != 0; }
  int GetSpecial() const;
  bool HaveIce() const;
  bool IsIce() const;
  const Engine::SpritePtr& GetSprite() const { return _tmpSprite; }

  // Turn bookkeeping (the turn flow sets and clears these).
  bool IsMovedBlockItem = false;
  bool WillBeHangRemove = false;
  int OriHang = 0;
  int LastDownOffsetY = 0;

 protected:
  // Record slot or 0 when the view is unbound.
  int Slot(int key) const;
  const SpriteSet* SpritesOfColor(int color) const;

  Models::BlockData _data;
  Engine::SpritePtr _tmpSprite;
  Engine::Ref<Engine::GameObject> _blockBgLightEff, _blockBgTip, _blockLightTip;
};

}  // namespace UI
