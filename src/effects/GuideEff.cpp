#include "effects/GuideEff.h"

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
  if (from < 0 || from >= Models::BoardCells || to < 0 || to >= Models::BoardCells || !Blocks::HaveBlock(from)) {
    Engine::Log::Warn("GuideEff.UpdateGuidePos: no block to move from {} to {}; the hand stays", from, to);
    return;
  }
  Engine::Tween::Kill(TweenId);
  const float bw = static_cast<float>(Constant::BlockWidth);
  const float bh = static_cast<float>(Constant::BlockHeight);
  const int length = (*Blocks::GetBlockDataByIndex(from))[+Blocks::Key::Length];
  const int cf = Blocks::GetLieByPos(from), rf = Blocks::GetHangByPos(from);
  const int ct = Blocks::GetLieByPos(to), rt = Blocks::GetHangByPos(to);
  const int dc = ct - cf;
  const int rows = Blocks::GetHangNum();

  if (Engine::GameObject* mask = guideMask.Get()) {
    mask->SetSize({8.0f * bw, static_cast<float>(rows) * bh});
    mask->SetLocalPosition({0.0f, static_cast<float>(rows) * bh * 0.5f + static_cast<float>(Constant::BlockGroupEdgeBottom), 0.0f});
  }
  const float x0 = (static_cast<float>(length) * 0.5f + static_cast<float>(cf)) * bw + static_cast<float>(Constant::BlockGroupEdgeLeft);
  const float y = static_cast<float>(rf * Constant::BlockHeight + Constant::BlockHeight / 2 + Constant::BlockGroupEdgeBottom);
  const float x1 = x0 + static_cast<float>(dc) * bw;
  if (Engine::GameObject* h = hand.Get()) {
    h->SetLocalPosition({x0, y, 0.0f});
    h->SetLocalScale({dc < 0 ? -1.0f : 1.0f, 1.0f, 1.0f});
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
    tip->SetLocalPosition({x1, y - static_cast<float>(rf - rt) * bh, 0.0f});
  }
}

namespace {
Engine::GameObject* Part(Engine::GameObject& root, const char* name, const char* sprite, bool sliced, Engine::Vec2 size,
                         Engine::Vec2 pivot) {
  Engine::GameObject* go = Engine::GameObject::Create(name, &root);
  go->SetSize(size);
  go->SetPivot(pivot);
  auto* image = go->AddComponent<Engine::Image>();
  image->SetRaycastTarget(false);
  image->SetSpritePath(sprite);
  if (sliced) image->SetType(Engine::ImageType::Sliced);
  return go;
}
}  // namespace

void GuideEff::BuildTemplate(Engine::GameObject& root) {
  // The root spans the board's coordinates; its parts are placed per step.
  root.SetSize({0.0f, 0.0f});
  auto* guide = root.AddComponent<GuideEff>();
  guide->guideMask = Part(root, "guideMask", "Images3/Eff/Guide/mask_frame", true, {160, 160}, {0.5f, 0.5f});
  guide->dstTip = Part(root, "dstTip", "Images3/Eff/Guide/dst_tip", true, {116, 116}, {0.5f, 0.5f});
  // The fingertip (58, 10 from the top-left of the picture) is the point that is placed.
  guide->hand = Part(root, "hand", "Images3/Eff/Guide/hand", false, {156, 190}, {58.0f / 156.0f, 1.0f - 10.0f / 190.0f});
}

}  // namespace UI
