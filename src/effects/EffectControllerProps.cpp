// The B421 prop's offer marker on a block, and the staging while a prop acts: the dimming
// mask over the screen and the highlight on each block the prop breaks.
#include "board/Constant.h"
#include "effects/B421Eff.h"
#include "effects/BlockView.h"
#include "effects/EffectController.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace UI {

using Engine::GameObject;
using Engine::Tween;
using Models::Constant;

namespace {

constexpr const char* B421WiggleId = "b421Eff";

Engine::Image* ImageOf(GameObject* go) { return go ? go->GetComponent<Engine::Image>() : nullptr; }

}  // namespace

// Hangs the one marker on a block. While it shows, further calls are ignored, so moving it to
// another block takes a RemoveB421Eff first.
void EffectController::AddB421Eff(BlockView* item) {
  if (IsB421EffShowing()) return;
  if (!item || !IsAlive(item->GetGameObject())) return;
  GameObject* block = item->GetGameObject();
  GameObject* marker = _b421Eff.Get();
  if (!marker) {
    marker = Copy(b421Eff, block);
    if (!marker) return;
    _b421Eff = marker;
    // Done only when the copy is made, since the same marker is then moved from block to block.
    if (auto* offer = marker->GetComponent<B421Eff>()) offer->controller = this;
  }
  marker->SetParent(block, false);
  marker->SetActive(true);
  marker->SetAsLastSibling();
  marker->SetPivot({0.5f, 0.5f});
  marker->SetLocalScale({1.0f, 1.0f, 0.0f});
  // On the middle of the block's picture, wherever the view's own origin is.
  marker->SetLocalPosition(BlockCentre(item) - block->LocalPosition());
  if (Engine::Image* image = ImageOf(marker)) {
    const int index = item->IsSpecial() ? 0 : item->GetColor();
    if (Engine::SpritePtr sprite = SpriteAt(b421EffImgs, index, "the B421 marker")) image->SetSprite(sprite);
  }
  // The wiggle: three nudges to the right and back, a rest, and again, on unscaled time.
  Engine::TweenManager::Kill(B421WiggleId);
  // Read after the marker has been centred, so that each nudge comes back to the middle of the
  // block.
  const float x0 = marker->LocalPosition().x;
  auto nudges = Tween::Sequence();
  nudges->Append(Tween::LocalMoveX(marker, x0 + 10.0f, 0.2f)->SetDelay(0.05f));
  nudges->Append(Tween::LocalMoveX(marker, x0, 0.2f)->SetDelay(0.05f));
  // The inner sequence repeats the nudge three times, the outer one adds the rest and repeats
  // without end: 3 * 0.5 s plus 1.5 s makes a cycle of 3 s.
  nudges->SetLoops(3);
  auto wiggle = Tween::Sequence();
  wiggle->Append(nudges);
  wiggle->AppendInterval(1.5f);
  wiggle->SetLoops(-1)->SetUpdate(true)->SetId(B421WiggleId);
}

void EffectController::RemoveB421Eff() {
  GameObject* marker = _b421Eff.Get();
  if (!marker || !marker->ActiveSelf()) return;
  Engine::TweenManager::Kill(B421WiggleId);
  // Goes back to the effect layer so that the marker does not depend on the block any longer.
  marker->SetParent(effGroup.Get(), false);
  marker->SetActive(false);
}

bool EffectController::IsB421EffShowing() const {
  const GameObject* marker = _b421Eff.Get();
  // A marker already being destroyed must not count, or AddB421Eff would refuse to put up a new
  // one.
  return marker && !marker->IsDestroying() && marker->ActiveSelf();
}

void EffectController::AddBlackMaskEff() {
  GameObject* group = effGroup.Get();
  if (!group) return;
  GameObject* mask = _blackMaskEff.Get();
  if (!mask) {
    mask = Copy(blackMaskEff, group);
    if (!mask) return;
    _blackMaskEff = mask;
  }
  mask->SetLocalScale({1.0f, 1.0f, 0.0f});
  // The whole screen, though the effect layer sits on the board: centred on the canvas.
  mask->SetPivot({0.5f, 0.5f});
  mask->SetPosition({0.0f, 0.0f, 0.0f});
  // Takes the larger of real and reference size on each axis, so the mask is not smaller than the
  // reference layout on a small screen.
  mask->SetSize({std::max(Constant::ScreenWidth, Models::ReferenceScreenWidth),
                 std::max(Constant::ScreenHeight, Models::ReferenceScreenHeight)});
  mask->SetActive(true);
  // Puts the mask behind the other effects of the layer, which stay undimmed.
  mask->SetAsFirstSibling();
  if (auto* group2 = mask->GetComponent<Engine::CanvasGroup>()) {
    // An earlier fade would keep writing the alpha that is reset next.
    Tween::Kill(mask);
    group2->SetAlpha(0.0f);
    Tween::Fade(group2, 1.0f, 0.1f)->SetUpdate(true);
  }
}

void EffectController::RemoveBlackMaskEff() {
  GameObject* mask = _blackMaskEff.Get();
  if (!mask || !mask->ActiveSelf()) return;
  Tween::Kill(mask);
  mask->SetActive(false);
}

void EffectController::AddHighLightEff(BlockView* item) {
  // Lays a copy of the block's sprite over it and fades it to half strength, on unscaled time.
  if (!item || !IsAlive(item->GetGameObject())) return;
  if (!_clearSpecialEdgeEffPool) _clearSpecialEdgeEffPool = MakePool(clearSpecialEdgeEff, 3);
  Other::ObjectPool* pool = Ready(_clearSpecialEdgeEffPool, "the block highlight");
  GameObject* light = pool ? pool->Get() : nullptr;
  if (!light) return;
  PlaceOnImg(light, item);
  if (Engine::Image* image = ImageOf(light)) {
    Tween::Kill(light);
    image->SetSprite(item->GetSprite());
    image->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    Tween::Fade(image, 0.5f, 0.2f)->SetUpdate(true);
  }
}

void EffectController::RemoveHighLightEff(BlockView* item) {
  GameObject* light = FindOn(item, "ClearSpecialEdgeEff(Clone)");
  if (!light) return;
  // Stopped before the return to the pool, so an unfinished fade does not reach into the next use.
  Tween::Kill(light);
  if (_clearSpecialEdgeEffPool) {
    _clearSpecialEdgeEffPool->Put(light);
  } else {
    Engine::Destroy(light);
  }
}

}  // namespace UI
