#pragma once
// The scene object of one block: a picture of the block's colour and length, bound to the
// board model's own record (shared, never copied), so a move of the model is a move of the
// view's record too. The turn flow marks the dragged view and reads how far each view fell.
// The effects see it as a BlockView, the input model as a BlockDrag.
//
// Dragging: the input model calls OnPointerDown, OnBeginDrag, OnDrag..., OnEndDrag,
// OnPointerUp. The view glides with the finger inside the block's free range, the column
// light under it jumps from column to column, and on release the view snaps to whole
// columns; a move of at least one column starts the turn. Stones never move: they shake.
#include <array>
#include <optional>

#include "board/BlockData.h"
#include "effects/BlockView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "input/InputModel.h"

namespace UI {

class BlockItem : public BlockView, public Models::BlockDrag {
 public:
  using SpriteSet = std::array<Engine::SpritePtr, 4>;  // element n-1: a block of length n

  // Set by the template.
  Engine::Ref<Engine::GameObject> blockImgNode;
  Engine::Ref<Engine::GameObject> colourMarkNode;  // the colour's symbol over the picture
  SpriteSet blockSpriteFrameColor1, blockSpriteFrameColor2, blockSpriteFrameColor3, blockSpriteFrameColor4,
      blockSpriteFrameColor5;

  // Binds the view to a record and the game screen's drag decorations, picks the sprite of
  // its colour and length, and sizes the view to length x BlockWidth by BlockHeight.
  void UpdateUi(Models::BlockData data, Engine::GameObject* bgLightEff, Engine::GameObject* bgTip,
                Engine::GameObject* lightTip);

  // Shows or hides the colour's symbol for the switch and the record as they are now (a
  // block turned to stone loses it), centred on the block's face.
  void RefreshColourMark();

  // ---- drag, in the order the input model calls them ----
  void OnPointerDown() override;
  // pos: the finger in the view's local space (kept, not used further).
  void OnBeginDrag(Engine::Vec2 pos) override;
  // pos: the finger's offset since it went down, in the view's local units.
  void OnDrag(Engine::Vec2 pos) override;
  void OnEndDrag() override;
  void OnPointerUp() override;
  bool IsDragRunning() const override { return _tmpEdgePos.has_value(); }

  // The object a finger hits (it carries the Touchable): the picture, or the view itself.
  Engine::GameObject* HitObject() const;
  // Read-outs of a running drag.
  int DeltaX() const { return _deltaX; }
  const std::optional<std::array<int, 2>>& TmpEdgePos() const { return _tmpEdgePos; }

  // Turn bookkeeping (the turn flow sets and clears these).
  bool IsMovedBlockItem = false;
  bool WillBeHangRemove = false;
  int OriHang = 0;
  int LastDownOffsetY = 0;

 protected:
  void Start() override;
  void OnDestroy() override;
  const SpriteSet* SpritesOfColor(int color) const;

  Engine::Ref<Engine::GameObject> _blockBgLightEff, _blockBgTip, _blockLightTip;

 private:
  void ShowBlockBgLightEff();
  void HideBlockBgLightEff();
  // x of the view's model column; the y is left alone (a rise or fall may be tweening it).
  void ReturnToModelColumn();
  void ShakeStone();
  float ModelColumnX() const;
  float BlockPixelWidth() const;

  Engine::Vec2 _startPos;
  Engine::Vec2 _originalPos;
  std::optional<std::array<int, 2>> _tmpEdgePos;
  int _deltaX = 0;
  Engine::Vec2 _dstPos;
};

}  // namespace UI
