/*
 * Shows one block of the board as a picture and turns a finger's drag along its row into a whole
 * number of columns. UpdateUi comes first: it binds the record, the sprite and the drag
 * decorations. _tmpEdgePos carries the drag: OnBeginDrag fills it with the limits, OnDrag clamps
 * against it and derives _deltaX, and OnEndDrag empties it and hands _deltaX to
 * GamePlayDialog::MoveEnd. Player's block-moving flag is set together with it, so that a second
 * view refuses to start a drag; code that ends a drag has to clear both.
 */
#include "game/BlockItem.h"

#include <string>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/Player.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "effects/ColourMark.h"
#include "effects/EffectController.h"
#include "game/GamePlayDialog.h"
#include "game/SceneScripts.h"
#include "input/Touchable.h"
#include "util/Tools.h"

namespace UI {

using Models::Blocks;
using Models::Constant;
using Models::LayoutVariant;
using Models::Player;

namespace {

// Shown when a block picture did not load: the block's hue on a plain rectangle, so a
// missing file is a visible flat block instead of a hole in the board.
Engine::Color FallbackTint(int color) {
  // Colours 1 to 5 have their own hue; a number outside that range becomes light grey, so the
  // block can still be seen.
  switch (color) {
    case 1: return Engine::Color::FromBytes(2, 91, 255);
    case 2: return Engine::Color::FromBytes(126, 255, 0);
    case 3: return Engine::Color::FromBytes(255, 52, 239);
    case 4: return Engine::Color::FromBytes(255, 71, 16);
    case 5: return Engine::Color::FromBytes(255, 236, 19);
    default: return Engine::Color::FromBytes(200, 200, 200);
  }
}

// The drag decorations have their own pictures per block length; a missing one falls back
// to the block's own sprite.
Engine::SpritePtr DecorationSprite(const char* stem, int length) {
  // There are pictures for lengths 1 to 4 only. Outside that range the answer is null without a
  // load, and the callers then use _tmpSprite.
  if (length < 1 || length > 4) return nullptr;
  return Engine::Resources::LoadSprite(std::string(stem) + std::to_string(length));
}

// Places a rectangle by its bottom-left corner whatever its pivot is.
void PlaceRect(Engine::GameObject* go, float left, float bottom, float width, float height) {
  // A local position names the pivot, so the pivot's share of the size is added to the corner.
  // With pivot 0.5, left 100 and width 232 the x becomes 100 + 116 = 216. The z is kept.
  const Engine::Vec2 pivot = go->Pivot();
  go->SetSize({width, height});
  go->SetLocalPosition({left + pivot.x * width, bottom + pivot.y * height, go->LocalPosition().z});
}

void SetPicture(Engine::GameObject* go, const Engine::SpritePtr& sprite) {
  if (go == nullptr) return;
  if (auto* image = go->GetComponent<Engine::Image>()) image->SetSprite(sprite);
}

GamePlayDialog* Screen(const char* caller) {
  // May return null after logging the caller's name, so callers test the result before using it.
  GamePlayDialog* dialog = SceneScripts::GamePlayScript();
  if (dialog == nullptr) Engine::Log::Warn("BlockItem.{}: no game screen in the scene", caller);
  return dialog;
}

void ResetClearTipTime(const char* caller) {
  if (GamePlayDialog* dialog = Screen(caller)) dialog->ResetClearTipTime();
}

}  // namespace

const BlockItem::SpriteSet* BlockItem::SpritesOfColor(int color) const {
  // Null for a colour outside 1 to 5. UpdateUi takes that as a sign to keep the sprite chosen at
  // an earlier binding.
  switch (color) {
    case 1: return &blockSpriteFrameColor1;
    case 2: return &blockSpriteFrameColor2;
    case 3: return &blockSpriteFrameColor3;
    case 4: return &blockSpriteFrameColor4;
    case 5: return &blockSpriteFrameColor5;
    default: return nullptr;
  }
}

Engine::GameObject* BlockItem::HitObject() const {
  Engine::GameObject* img = blockImgNode.Get();
  return img != nullptr ? img : GetGameObject();
}

void BlockItem::Start() {
  // One finger drags one block; a second finger must never start a second drag.
  Engine::Input::SetMultiTouchEnabled(false);
}

void BlockItem::OnDestroy() {
  // A view that goes away mid-drag (its scene unloads) takes its drag with it.
  if (_tmpEdgePos) Player::SetIsBlockMoving(false);
}

void BlockItem::UpdateUi(Models::BlockData data, Engine::GameObject* bgLightEff, Engine::GameObject* bgTip,
                         Engine::GameObject* lightTip) {
  // The touch target gets the record too, so both refer to the same block. This has to come before
  // data is moved into _data below.
  if (Trel::Touchable* touchable = Trel::Touchable::GetTouchable(HitObject())) touchable->objectID = data;
  // Rebound (a restart, a rebuild) while its drag runs: that drag is over, and must not
  // leave the drag flag set for every later one.
  const bool dragEnds = _tmpEdgePos.has_value();
  if (dragEnds) {
    Player::SetIsBlockMoving(false);
    // Hides the decorations of the old binding, so it must run before the three references are
    // replaced.
    HideBlockBgLightEff();
  }
  _data = std::move(data);
  _blockBgLightEff = bgLightEff;
  _blockBgTip = bgTip;
  _blockLightTip = lightTip;
  _tmpEdgePos.reset();
  _deltaX = 0;
  // Reads the column from the record just bound, so it has to follow the assignment of _data.
  // Without a running drag the position is left to the caller.
  if (dragEnds) ReturnToModelColumn();

  const int length = GetLength();
  const int color = GetColor();
  const SpriteSet* set = SpritesOfColor(color);
  if (set == nullptr) {
    Engine::Log::Warn("BlockItem.UpdateUi: colour {} at {} has no sprites; the picture is kept", color,
                      GetPosIndex());
  } else if (length < 1 || length > 4) {
    Engine::Log::Warn("BlockItem.UpdateUi: length {} at {} has no sprite; the picture is kept", length,
                      GetPosIndex());
  } else {
    // Length n sits at index n-1, so length 3 takes element 2. The range test above is needed
    // because the array's index operator does not check its bounds.
    _tmpSprite = (*set)[static_cast<std::size_t>(length - 1)];
  }
  if (Engine::GameObject* img = blockImgNode.Get()) {
    if (auto* image = img->GetComponent<Engine::Image>()) {
      image->SetSprite(_tmpSprite);
      // White leaves the sprite's own colours unchanged. The tint applies only when _tmpSprite is
      // empty, that is, when neither this binding nor an earlier one gave a picture.
      image->SetColor(_tmpSprite ? Engine::Color::White() : FallbackTint(color));
    }
    img->SetSize({static_cast<float>(length * Constant::BlockWidth), static_cast<float>(Constant::BlockHeight)});
  }
  GetGameObject()->SetSize({static_cast<float>(length * Constant::BlockWidth),
                            static_cast<float>(Constant::BlockHeight)});
  RefreshColourMark();
}

void BlockItem::RefreshColourMark() {
  Engine::GameObject* mark = colourMarkNode.Get();
  if (mark == nullptr) return;
  // The face's centre sits a little above the picture's: the bar's dark lower edge is below it.
  const float k = static_cast<float>(Constant::BlockHeight) / 116.0f;
  // Sizes are given for a 116-unit cell and scaled by k. At a BlockHeight of 116, k is 1 and the
  // mark's y is 58 + 4.5 = 62.5; its x is half the block's whole width, not half a cell.
  mark->SetSize({ColourMark::BlockSize * k, ColourMark::BlockSize * k});
  mark->SetLocalPosition({BlockPixelWidth() / 2.0f, static_cast<float>(Constant::BlockHeight) / 2.0f + 4.5f * k,
                          mark->LocalPosition().z});
  ColourMark::Show(mark, GetColor(), GetSpecial());
}

float BlockItem::BlockPixelWidth() const { return static_cast<float>(GetLength() * Constant::BlockWidth); }

float BlockItem::ModelColumnX() const {
  // Column 0 starts at BlockGroupEdgeLeft, and a block in column 3 stands three BlockWidths to the
  // right of it. This is the same x that GamePlayDialog::PlaceView gives the view.
  return static_cast<float>(Constant::BlockGroupEdgeLeft + Blocks::GetLieByPos(GetPosIndex()) * Constant::BlockWidth);
}

void BlockItem::ReturnToModelColumn() {
  Engine::GameObject* go = GetGameObject();
  Engine::Vec3 p = go->LocalPosition();
  p.x = ModelColumnX();
  go->SetLocalPosition(p);
}

void BlockItem::ShakeStone() {
  if (EffectController* eff = SceneScripts::Get<EffectController>()) {
    eff->ShowBlockShakeEff(this);
  } else {
    Engine::Log::Warn("BlockItem: no effect controller in the scene; the stone does not shake");
  }
}

void BlockItem::OnPointerDown() {
  if (!Player::UserCanMove()) return;
  if (IsStone()) {
    ShakeStone();
    return;
  }
  // The rest is only for variant V3: the glow appears on the press itself, before a drag begins.
  // While another view is being dragged it stays with that one.
  if (Player::IsBlockMoving() || !Constant::IsVariant(LayoutVariant::V3)) return;
  Engine::GameObject* glow = _blockLightTip.Get();
  if (glow == nullptr) return;
  const Engine::Vec3 at = GetGameObject()->LocalPosition();
  const Engine::SpritePtr sprite = DecorationSprite("Images3/Drag/block_glow_", GetLength());
  SetPicture(glow, sprite ? sprite : _tmpSprite);
  // The glow picture reaches 20 units (of a 116-unit cell) past the block on every side.
  const float margin = sprite ? 20.0f * static_cast<float>(Constant::BlockWidth) / 116.0f : 0.0f;
  // The view's position is its bottom-left corner, so the glow starts one margin before it and is
  // two margins larger. With 116-unit cells a block of length 2 is 232 wide and its glow 272. The
  // fallback sprite has no border, hence margin 0.
  PlaceRect(glow, at.x - margin, at.y - margin, BlockPixelWidth() + 2 * margin,
            static_cast<float>(Constant::BlockHeight) + 2 * margin);
  glow->SetActive(true);
  glow->SetAsLastSibling();
}

void BlockItem::OnBeginDrag(Engine::Vec2 pos) {
  ResetClearTipTime("OnBeginDrag");
  // Done before the checks, so a view left between columns is put straight even if no drag starts.
  // _originalPos below is then taken from a whole column.
  ReturnToModelColumn();
  if (!Player::UserCanMove()) return;
  if (IsStone()) {
    ShakeStone();
    return;
  }
  if (Player::IsBlockMoving()) return;
  if (!_data) return;
  Player::SetIsBlockMoving(true);
  _startPos = pos;
  _originalPos = GetGameObject()->LocalPosition().XY();
  const std::array<int, 2> edge = Blocks::GetEdgeIndex(*_data);
  // GetEdgeIndex gives the free range as columns; here they become limits for the view's own x,
  // its left edge. From now on IsDragRunning is true.
  _tmpEdgePos = std::array<int, 2>{Constant::BlockGroupEdgeLeft + edge[0] * Constant::BlockWidth,
                                   Constant::BlockGroupEdgeLeft + edge[1] * Constant::BlockWidth};
  _deltaX = 0;
  ShowBlockBgLightEff();
}

void BlockItem::OnDrag(Engine::Vec2 pos) {
  if (IsStone()) return;
  ResetClearTipTime("OnDrag");
  if (!Player::UserCanMove() || !Player::IsBlockMoving() || !_tmpEdgePos) return;
  const float left = static_cast<float>((*_tmpEdgePos)[0]);
  const float right = static_cast<float>((*_tmpEdgePos)[1]);
  // pos is the whole offset since the finger went down, so it is added to the start position and
  // not to the current one; adding it each time to the current x would make the view run ahead of
  // the finger.
  float x = _originalPos.x + pos.x;
  if (x <= left) {
    x = left;
  } else if (x >= right) {
    x = right;
  }
  _dstPos = {x, _originalPos.y};
  Engine::GameObject* go = GetGameObject();
  go->SetLocalPosition({_dstPos.x, _dstPos.y, go->LocalPosition().z});
  // Taken from the clamped x, so _deltaX cannot lead past the free range. With 116-unit columns an
  // offset of 250 is about 2.16 columns and gives 2; a move to the left gives a negative number.
  _deltaX = Other::Tools::ChinaRound((x - _originalPos.x) / static_cast<float>(Constant::BlockWidth));
  ShowBlockBgLightEff();
}

void BlockItem::OnEndDrag() {
  if (IsStone()) return;
  ResetClearTipTime("OnEndDrag");
  // Only the view whose drag runs ends it. Whatever happened meanwhile (input closed by a
  // dialog or a restart), the drag itself always ends: the flag is cleared, the decorations
  // go and the view stands on a whole column. Only the turn depends on input being open.
  if (!_tmpEdgePos) return;
  Player::SetIsBlockMoving(false);
  HideBlockBgLightEff();
  if (!Player::UserCanMove()) {
    _tmpEdgePos.reset();
    _deltaX = 0;
    ReturnToModelColumn();
    return;
  }
  if (Player::IsInGuide()) {
    if (const auto step = Player::GetGuideStepData(Player::GetGuideStep())) {
      const int from = (*step)[0];
      const int to = (*step)[1];
      // In the guide only the asked move counts: the right block, moved by exactly the column
      // difference. If from lies in column 2 and to in column 4, _deltaX must be 2. A different
      // move sets _deltaX to 0, so the view goes back and no turn starts.
      if (GetPosIndex() == from && Blocks::GetLieByPos(to) - Blocks::GetLieByPos(from) == _deltaX) {
        Player::CompleteGuide();
        if (EffectController* eff = SceneScripts::Get<EffectController>()) {
          eff->RemoveGuideStepEff(false);
        } else {
          Engine::Log::Warn("BlockItem: no effect controller in the scene; the guide hint stays");
        }
      } else {
        _deltaX = 0;
      }
    }
  }
  Engine::GameObject* go = GetGameObject();
  // Snaps from the free position under the finger to start plus whole columns; with _deltaX 0 this
  // is the starting place.
  go->SetLocalPosition({_originalPos.x + static_cast<float>(_deltaX * Constant::BlockWidth), _originalPos.y,
                        go->LocalPosition().z});
  // Cleared before MoveEnd, because UpdateUi would take a view rebound during the turn for one
  // whose drag still runs.
  _tmpEdgePos.reset();
  if (_deltaX != 0) {
    if (GamePlayDialog* dialog = Screen("OnEndDrag")) {
      dialog->MoveEnd(Models::MoveData{_deltaX, 0, GetPosIndex()}, "", false, true);
    } else {
      // With no screen to carry out the move the record keeps its old column, so the view goes
      // back to it.
      ReturnToModelColumn();
    }
  }
}

void BlockItem::OnPointerUp() {
  // A press without a drag leaves _tmpEdgePos empty, and OnEndDrag then returns before hiding
  // anything. The glow that OnPointerDown switched on is therefore taken away here.
  if (Constant::IsVariant(LayoutVariant::V3)) HideBlockBgLightEff();
}

void BlockItem::ShowBlockBgLightEff() {
  Engine::GameObject* tip = _blockBgTip.Get();
  Engine::GameObject* light = _blockBgLightEff.Get();
  const float width = BlockPixelWidth();
  const float height = static_cast<float>(Constant::BlockHeight);
  const bool tipShown = tip != nullptr && tip->ActiveSelf();
  const bool lightShown = light != nullptr && light->ActiveSelf();
  // Both hidden means that a drag has just begun: tip and light are sized for this block and put
  // at its start. Later calls skip this, so the tip stays behind at the start while the light
  // moves.
  if (!tipShown && !lightShown) {
    if (tip != nullptr) {
      const Engine::SpritePtr ghost = DecorationSprite("Images3/Drag/block_ghost_", GetLength());
      SetPicture(tip, ghost ? ghost : _tmpSprite);
      PlaceRect(tip, _originalPos.x, _originalPos.y, width, height);
      tip->SetActive(true);
    }
    if (light != nullptr) {
      const Engine::Vec3 p = light->LocalPosition();
      light->SetSize({width, height * 10.0f});
      light->SetLocalPosition({_originalPos.x + light->Pivot().x * width, p.y, p.z});
      light->SetActive(true);
    }
  }
  if (light != nullptr) {
    const Engine::Vec3 p = light->LocalPosition();
    // Follows _deltaX rather than the view's x, which is why the light jumps by whole columns. The
    // pivot term turns the left edge into the pivot's position.
    light->SetLocalPosition(
        {_originalPos.x + static_cast<float>(_deltaX * Constant::BlockWidth) + light->Pivot().x * light->Size().x,
         p.y, p.z});
  }
  if (Constant::IsVariant(LayoutVariant::V3)) {
    if (Engine::GameObject* glow = _blockLightTip.Get()) {
      const Engine::Vec3 at = GetGameObject()->LocalPosition();
      // Recovers the margin OnPointerDown used from the glow's size: a glow 272 wide around a
      // block 232 wide gives (272 - 232) / 2 = 20. A glow no wider than the block gives 0.
      const float margin = glow->Size().x > width ? (glow->Size().x - width) / 2.0f : 0.0f;
      PlaceRect(glow, at.x - margin, at.y - margin, glow->Size().x, glow->Size().y);
      glow->SetAsLastSibling();
    }
  }
}

void BlockItem::HideBlockBgLightEff() {
  if (Engine::GameObject* tip = _blockBgTip.Get()) tip->SetActive(false);
  if (Engine::GameObject* light = _blockBgLightEff.Get()) light->SetActive(false);
  if (Constant::IsVariant(LayoutVariant::V3)) {
    if (Engine::GameObject* glow = _blockLightTip.Get()) glow->SetActive(false);
  }
}

}  // namespace UI
