/*
 * Shows a player one move: a hand slides from a block to its target column and back, while the
 * board around the block is shaded, a frame surrounds the board and a tip marks the destination.
 * BuildTemplate creates the parts once and stores them in the component; UpdateGuidePos then
 * places them for each step and restarts the hand's endless tween.
 */
#include "effects/GuideEff.h"

#include <algorithm>
#include <cstdlib>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace UI {

using Models::Blocks;
using Models::Constant;

void GuideEff::UpdateGuidePos(const std::array<int, 2>& guideData) {
  const int from = guideData[0], to = guideData[1];
  // The range tests come first, so HaveBlock is asked only about a cell on the board. A bad step
  // returns before the running tween is stopped, so the previous step stays on show.
  if (from < 0 || from >= Models::BoardCells || to < 0 || to >= Models::BoardCells || !Blocks::HaveBlock(from)) {
    Engine::Log::Warn("GuideEff.UpdateGuidePos: no block to move from {} to {}; the hand stays", from, to);
    return;
  }
  // The old loop never ends by itself; left running, it would move the hand along with the new
  // one.
  Engine::Tween::Kill(TweenId);
  const float bw = static_cast<float>(Constant::BlockWidth);
  const float bh = static_cast<float>(Constant::BlockHeight);
  const int length = (*Blocks::GetBlockDataByIndex(from))[+Blocks::Key::Length];
  const int cf = Blocks::GetLieByPos(from), rf = Blocks::GetHangByPos(from);
  const int ct = Blocks::GetLieByPos(to), rt = Blocks::GetHangByPos(to);
  // Negative for a move to the left, 0 for the same column.
  const int dc = ct - cf;
  const int rows = Blocks::GetHangNum();

  const float left = static_cast<float>(Constant::BlockGroupEdgeLeft);
  const float bottom = static_cast<float>(Constant::BlockGroupEdgeBottom);
  const float top = bottom + static_cast<float>(rows) * bh;
  if (Engine::GameObject* mask = guideMask.Get()) {
    mask->SetSize({8.0f * bw + 2.0f * FrameMargin, static_cast<float>(rows) * bh + 2.0f * FrameMargin});
    mask->SetLocalPosition({0.0f, (bottom + top) * 0.5f, 0.0f});
  }
  if (Engine::GameObject* dim = guideDim.Get()) {
    const float right = left + 8.0f * bw;
    // With bw 100 and left -400, a block of length 2 in column 3 runs from -100 to 100.
    const float blockLeft = left + static_cast<float>(cf) * bw, blockRight = blockLeft + static_cast<float>(length) * bw;
    const float blockBottom = bottom + static_cast<float>(rf) * bh, blockTop = blockBottom + bh;
    // Pieces by their lower-left corner and size; one that has nothing to cover is hidden.
    const struct {
      const char* name;
      float x, y, w, h;
    } pieces[] = {
        {"top", left, blockTop, right - left, top - blockTop},
        {"bottom", left, bottom, right - left, blockBottom - bottom},
        {"left", left, blockBottom, blockLeft - left, bh},
        {"right", blockRight, blockBottom, right - blockRight, bh},
    };
    for (const auto& piece : pieces) {
      Engine::GameObject* go = dim->FindChild(piece.name);
      if (!go) continue;
      // The half-unit limit also hides slivers left by float rounding.
      go->SetActive(piece.w > 0.5f && piece.h > 0.5f);
      go->SetLocalPosition({piece.x, piece.y, 0.0f});
      go->SetSize({std::max(piece.w, 0.0f), std::max(piece.h, 0.0f)});
    }
  }
  // The block's centre: with the numbers above, (1 + 3) * 100 - 400 = 0. A target in column 5
  // gives x1 = 200.
  const float x0 = (static_cast<float>(length) * 0.5f + static_cast<float>(cf)) * bw + left;
  const float y = static_cast<float>(rf * Constant::BlockHeight + Constant::BlockHeight / 2 + Constant::BlockGroupEdgeBottom);
  const float x1 = x0 + static_cast<float>(dc) * bw;
  if (Engine::GameObject* h = hand.Get()) {
    h->SetLocalPosition({x0, y, 0.0f});
    // Mirrors the hand for moves to the left; its pivot is the fingertip, so the tip stays on the
    // point.
    h->SetLocalScale({dc < 0 ? -1.0f : 1.0f, 1.0f, 1.0f});
    // Time grows with distance, so the speed is the same for every step: three columns take three
    // times GuideOneBlockTime, and the way back takes half that.
    const float out = Constant::GuideOneBlockTime * static_cast<float>(std::abs(dc));
    auto seq = Engine::Tween::Sequence();
    seq->AppendInterval(Constant::GuideEdgeWaitTime);
    seq->Append(Engine::Tween::LocalMoveX(h, x1, out)->SetEase(Engine::Ease::Linear));
    seq->AppendInterval(Constant::GuideEdgeWaitTime);
    seq->Append(Engine::Tween::LocalMoveX(h, x0, out * 0.5f)->SetEase(Engine::Ease::Linear));
    seq->SetLoops(-1)->SetUpdate(true)->SetId(TweenId);
  }
  if (Engine::GameObject* tip = dstTip.Get()) {
    tip->SetSize({static_cast<float>(length) * bw, bh});
    // Shifts from the block's row to the target row: from row 2 to row 0 it lies two block heights
    // lower.
    tip->SetLocalPosition({x1, y - static_cast<float>(rf - rt) * bh, 0.0f});
  }
}

namespace {
// border > 0: drawn sliced with corners of that many units (the art's own), so a frame keeps
// its line width and corner radius at any size.
Engine::GameObject* Part(Engine::GameObject& root, const char* name, const char* sprite, float border, Engine::Vec2 size,
                         Engine::Vec2 pivot) {
  Engine::GameObject* go = Engine::GameObject::Create(name, &root);
  go->SetSize(size);
  go->SetPivot(pivot);
  auto* image = go->AddComponent<Engine::Image>();
  image->SetRaycastTarget(false);
  image->SetSpritePath(sprite);
  if (border > 0.0f) {
    image->SetType(Engine::ImageType::Sliced);
    image->SetSliceBorder(Engine::SpriteBorder{border, border, border, border});
  }
  return go;
}
}  // namespace

void GuideEff::BuildTemplate(Engine::GameObject& root) {
  // The root spans the board's coordinates; its parts are placed per step.
  root.SetSize({0.0f, 0.0f});
  auto* guide = root.AddComponent<GuideEff>();
  Engine::GameObject* dim = Engine::GameObject::Create("guideDim", &root);
  dim->SetSize({0.0f, 0.0f});
  for (const char* name : {"top", "bottom", "left", "right"}) {
    Engine::GameObject* piece = Engine::GameObject::Create(name, dim);
    // UpdateGuidePos places these pieces by their lower-left corner, so the pivot must stay there.
    piece->SetPivot({0.0f, 0.0f});
    auto* shade = piece->AddComponent<Engine::Image>();
    shade->SetRaycastTarget(false);
    shade->SetColor(ShadeColor);
  }
  guide->guideDim = dim;
  // The sizes here are only starting values for the frame and the tip; UpdateGuidePos sets the
  // real ones.
  guide->guideMask = Part(root, "guideMask", "Images3/Eff/Guide/mask_frame", 48.0f, {160, 160}, {0.5f, 0.5f});
  guide->dstTip = Part(root, "dstTip", "Images3/Eff/Guide/dst_tip", 36.0f, {116, 116}, {0.5f, 0.5f});
  // The fingertip (58, 10 from the top-left of the picture) is the point that is placed.
  guide->hand = Part(root, "hand", "Images3/Eff/Guide/hand", 0.0f, {156, 190}, {58.0f / 156.0f, 1.0f - 10.0f / 190.0f});
}

}  // namespace UI
