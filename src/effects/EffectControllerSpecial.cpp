// Skins of special blocks, ice covers, stone forming, the staged clears of rainbow, bronze and
// gold blocks, the frozen ready strip, the row band of a second chance, tips and prop markers.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board/Constant.h"
#include "data/GameStatus.h"
#include "services/ManagerAudio.h"
#include "effects/EffectController.h"
#include "effects/MaterPool.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "effects/BlockView.h"
#include "effects/IceTip.h"
#include "effects/SpecialEffGoldCountDown.h"

namespace UI {

using Engine::GameObject;
using Engine::Tween;
using Engine::Vec3;
using Models::Blocks;
using Models::Constant;
using Models::LayoutVariant;

namespace {

constexpr const char* GoldOtherEffAnim = "Images3/Eff/Gold/gold_other";

// With a path, the Image is looked up on the child at that path, not on the object itself. A
// missing object, child or component each gives null, so callers test the one result and need no
// checks on the way.
Engine::Image* ImageOf(GameObject* go, const char* path = nullptr) {
  GameObject* target = (go && path) ? go->FindChild(path) : go;
  return target ? target->GetComponent<Engine::Image>() : nullptr;
}

// Hands a pooled effect back, or destroys it when its pool does not exist. Tweens on the object
// and its direct children are killed first, so that a fade still running cannot go on changing the
// object after its next user has set it up. Deeper descendants are not reached: the shine of a
// gold skin sits two levels down and is stopped in AddSpecialEff instead.
void PutOrDestroy(const std::unique_ptr<Other::ObjectPool>& pool, GameObject* obj) {
  if (!obj) return;
  Tween::Kill(obj);
  for (const auto& child : obj->Children()) Tween::Kill(child.get());
  if (pool) {
    pool->Put(obj);
  } else {
    Engine::Destroy(obj);
  }
}

// Gives the corner of a cell, not its middle. Callers add half a cell height to reach the middle
// of the left edge, or half a cell both ways to reach the centre.
Vec3 CellCorner(int posIndex) {
  const Models::Vec3 p = Blocks::GetLocalPosByPosIndex(posIndex);
  return {p.x, p.y, p.z};
}

// Takes a pointer to a GameStatus counter, so one helper serves different statistics. It does
// nothing while no status data is set.
void AddStat(int Manager::GameStatus::*field) {
  if (Constant::GameStatusData) (*Constant::GameStatusData).*field += 1;
}

}  // namespace

// Turns a board position into its live block view. A missing lookup function, a position outside 0
// to BoardCells - 1, an empty cell and a view whose object is dead all come back as null, so
// callers need a single check.
BlockView* EffectController::ItemAt(int posIndex) const {
  if (!blockItemByPosIndex || posIndex < 0 || posIndex >= Models::BoardCells) return nullptr;
  BlockView* item = blockItemByPosIndex(posIndex);
  return (item && IsAlive(item->GetGameObject())) ? item : nullptr;
}

// The ready strip's effects are placed at its background's local position. The fixed point is the
// fallback when the strip or its readyBg child is missing.
Vec3 EffectController::ReadyAnchor() const {
  if (const GameObject* ready = readyGroup.Get()) {
    if (const GameObject* bg = ready->FindChild("readyBg")) return bg->LocalPosition();
  }
  return {0.0f, -4.0f, 0.0f};
}

// ---- skins ----

void EffectController::AddSpecialEff(BlockView* item, int specialType, bool specialGoldSuccess) {
  // Puts the skin for one special type on a block: choose pool and sprite by type, take a skin,
  // pin it to the bar, then give it the picture for the block's length. Gold goes on to get its
  // shine, its resting look and perhaps a countdown.
  if (!item || !IsAlive(item->GetGameObject())) return;
  const int n = item->GetLength();
  Other::ObjectPool* pool = nullptr;
  Engine::SpritePtr sprite;
  switch (specialType) {
    case 1:
      if (!_specialEffPool) _specialEffPool = MakePool(specialEff, 2);
      pool = Ready(_specialEffPool, "the rainbow skin");
      // The frame lists start at length 1, so a block of length 3 uses index 2.
      sprite = SpriteAt(specialEffFrame, n - 1, "rainbow skin");
      break;
    case 2:
      // For bronze and gold the loader is called before the pool and the frames are read, whereas
      // rainbow and stone create their pool right here on first use.
      LoadResAsync_effBronze();
      pool = Ready(_specialEffBronzePool, "the bronze skin");
      sprite = SpriteAt(specialEffBronzeSpriteFrames, n - 1, "bronze skin");
      break;
    case 3:
      LoadResAsync_effGold();
      pool = Ready(_specialEffGoldPool, "the gold skin");
      sprite = SpriteAt(specialEffGoldSpriteFrames, n - 1, "gold skin");
      break;
    case 4:
      if (!_specialEffStonePool) _specialEffStonePool = MakePool(specialEffStone, 1);
      pool = Ready(_specialEffStonePool, "the stone skin");
      sprite = SpriteAt(specialEffStoneSpriteFrames, n - 1, "stone skin");
      break;
    default:
      Engine::Log::Warn("EffectController.AddSpecialEff: special type {} unknown; no skin", specialType);
      return;
  }
  // Both are checked before anything is taken from the pool. Taking the skin first would leave it
  // outside the pool, without a parent block, whenever the picture is missing.
  if (!pool || !sprite) return;
  GameObject* skin = pool->Get();
  if (!skin) return;
  PlaceOnImg(skin, item);
  if (Engine::Image* image = skin->GetComponent<Engine::Image>()) {
    // A skin from the pool may still show the picture and alpha of its last block, so both are set
    // each time.
    image->SetSprite(sprite);
    image->SetAlpha(1.0f);
  }
  if (specialType != Blocks::SpecialGold) return;
  // Gold: a shine slides across the bar now and then, once the row has risen. It starts and
  // rests just outside its window, so between passes nothing of it shows.
  GameObject* window = skin->FindChild("eff");
  GameObject* shine = window ? window->FindChild("shine") : nullptr;
  if (shine) {
    // A reused skin can still have the endless slide of its previous block running. It has to stop
    // before the shine is sized and placed again, or two loops would move the same object.
    Tween::Kill(shine);
    window->SetActive(false);
    const Engine::Vec2 size = skin->Size();
    // The window is a little narrower than the bar, and the clamp keeps a very small bar from
    // giving a negative width.
    const float windowWidth = std::max(0.0f, n * Constant::BlockWidth - 25.0f * Constant::WRatio);
    window->SetPivot({0.5f, 0.5f});
    window->SetSize({windowWidth, 95.0f * Constant::HRatio});
    window->SetLocalPosition({size.x / 2.0f, size.y / 2.0f, 0.0f});
    const float shineWidth = 70.0f * Constant::WRatio;
    // Both pivots are central, so this puts the shine's right edge on the window's left edge. With
    // a window 200 wide and a shine 70 wide, restX is -135 and the right edge lies at -135 + 35 =
    // -100. The pass ends at +135, just outside the other side.
    const float restX = -(windowWidth + shineWidth) / 2.0f;
    shine->SetPivot({0.5f, 0.5f});
    shine->SetSize({shineWidth, 95.0f * Constant::HRatio});
    shine->SetLocalPosition({restX, 0.0f, 0.0f});
    if (Engine::Image* image = ImageOf(shine)) {
      if (n - 1 < static_cast<int>(_specialEffGoldMaterials.size()) && _specialEffGoldMaterials[static_cast<std::size_t>(n - 1)]) {
        image->SetMaterial(_specialEffGoldMaterials[static_cast<std::size_t>(n - 1)]);
      }
    }
    Engine::Ref<GameObject> windowRef = window;
    Engine::Ref<GameObject> shineRef = shine;
    // The block may be cleared while its row is still rising, so the delayed start holds
    // references and looks again whether both objects are alive. Each round then takes 0.9 s of
    // sliding and 1.8 s of rest, after which a move of zero length puts the shine back at its
    // start, unseen because it is outside the window on both sides.
    Later([windowRef, shineRef, restX] {
      GameObject* w = windowRef.Get();
      GameObject* s = shineRef.Get();
      if (!IsAlive(w) || !IsAlive(s)) return;
      w->SetActive(true);
      auto seq = Tween::Sequence();
      seq->Append(Tween::LocalMoveX(s, -restX, 0.9f)->SetEase(Engine::Ease::InOutSine));
      seq->AppendInterval(1.8f);
      seq->Append(Tween::LocalMoveX(s, restX, 0.0f));
      seq->SetLoops(-1);
    }, Constant::UpAnimTime);
  }
  ShowSpecialGoldOtherEff(item, "daiji");
  // The search by name stops a second countdown from being added to a skin that already carries
  // one. This is why RemoveSpecialEff takes the countdown off before the skin goes back to the
  // pool.
  if (!specialGoldSuccess && Constant::SpecialGoldCountDownSwitch && !specialEffGoldCountDown.empty() &&
      !skin->FindChild("SpecialEffGoldCountDown(Clone)")) {
    if (GameObject* countDown = Copy(specialEffGoldCountDown, skin)) {
      countDown->SetLocalScale({0.9f, 0.9f, 0.0f});
      // The middle of the bar (the skin's origin is its lower-left corner), over its emblem.
      const Engine::Vec2 size = skin->Size(), pivot = skin->Pivot();
      countDown->SetPivot({0.5f, 0.5f});
      countDown->SetLocalPosition({size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y), 0.0f});
      countDown->SetAsFirstSibling();
      if (auto* clock = countDown->GetComponent<SpecialEffGoldCountDown>()) {
        // The clock gets its digit frames and its controller before StartCountDown, so they are in
        // place when it begins.
        clock->numSpriteFrames = specialEffGoldCountDownNums;
        clock->controller = this;
        clock->StartCountDown();
      }
    }
  }
}

// The older layouts' looks of a gold block: "daiji" (at rest) and "tishi" (the hint points at
// it) as animator states "<type>_<length>" of Images3/Eff/Gold/gold_other, so the looks live
// beside the art.
void EffectController::ShowSpecialGoldOtherEff(BlockView* item, std::string_view otherEffType) {
  if (Constant::IsVariant(LayoutVariant::V3)) return;
  GameObject* skin = FindOn(item, "SpecialEffGold(Clone)");
  if (!skin) return;
  // Clears the previous look, so that going from "daiji" to "tishi" replaces it instead of
  // stacking a second one. The countdown and the shine's window are also children of the skin and
  // must survive the change, hence the two names left out.
  for (const auto& child : skin->Children()) {
    if (child->Name() != "SpecialEffGoldCountDown(Clone)" && child->Name() != "eff") Engine::Destroy(child.get());
  }
  GameObject* glow = Copy(clearSpecialEffGold, skin);
  if (!glow) return;
  glow->SetLocalScale({1.0f, 1.0f, 1.0f});
  // With pivot and position both at zero and the skin's own size, the look covers the bar exactly
  // from its lower-left corner.
  glow->SetPivot({0.0f, 0.0f});
  glow->SetLocalPosition({});
  glow->SetSize(skin->Size());
  auto* animator = glow->AddComponent<Engine::Animator>();
  animator->SetControllerPath(GoldOtherEffAnim);
  const std::string state = std::string(otherEffType) + "_" + std::to_string(item->GetLength());
  if (animator->HasState(state)) {
    animator->Play(state);
  } else {
    // No such look: the skin stays plain rather than showing a stray flash.
    Engine::Log::Warn("EffectController.ShowSpecialGoldOtherEff: no gold look \"{}\"", state);
    Engine::Destroy(glow);
  }
}

// Takes the special dressing off a block. Each effect is found by the name its copy carries, so
// renaming a template means changing the string here too. Pooled objects go back to their pools,
// while the two stone-forming copies were never pooled and are destroyed. Effects that are not on
// the block are skipped, so it can be called on a plain one.
void EffectController::RemoveSpecialEff(BlockView* item) {
  if (!item) return;
  PutOrDestroy(_specialEffPool, FindOn(item, "SpecialEff(Clone)"));
  PutOrDestroy(_specialEffBronzePool, FindOn(item, "SpecialEffBronze(Clone)"));
  // Must come before the gold skin is put back. A countdown left on a pooled skin would turn up on
  // the next gold block and keep AddSpecialEff from starting a new one.
  RemoveSpecialEffGoldCountDown(item);
  PutOrDestroy(_specialEffGoldPool, FindOn(item, "SpecialEffGold(Clone)"));
  PutOrDestroy(_clearSpecialEffPool, FindOn(item, "ClearSpecialEff(Clone)"));
  PutOrDestroy(_specialEffStonePool, FindOn(item, "SpecialEffStone(Clone)"));
  for (const char* name : {"ToStone1(Clone)", "ToStone2(Clone)"}) {
    if (GameObject* copy = FindOn(item, name)) Engine::Destroy(copy);
  }
}

void EffectController::RemoveSpecialEffGoldCountDown(BlockView* item) {
  GameObject* skin = FindOn(item, "SpecialEffGold(Clone)");
  if (GameObject* countDown = skin ? skin->FindChild("SpecialEffGoldCountDown(Clone)") : nullptr) {
    Engine::Destroy(countDown);
  }
}

// Counts as running for as long as the countdown object is alive on the gold skin; the clock
// itself is not asked.
bool EffectController::IsSpecialEffGoldCountDowning(BlockView* item) const {
  GameObject* skin = FindOn(item, "SpecialEffGold(Clone)");
  GameObject* countDown = skin ? skin->FindChild("SpecialEffGoldCountDown(Clone)") : nullptr;
  return IsAlive(countDown);
}

// Plays the change to stone and, after 0.8 s, puts on the lasting skin through AddSpecialEff. A
// length with no forming effect skips the animation but still gets its skin.
void EffectController::AddSpecialEffStone(BlockView* item) {
  if (!item || !IsAlive(item->GetGameObject())) return;
  const int n = item->GetLength();
  Engine::Ref<BlockView> ref = item;
  if (n >= 1 && n <= static_cast<int>(toStoneEff.size())) {
    if (GameObject* copy = Copy(toStoneEff[static_cast<std::size_t>(n - 1)], item->GetGameObject())) {
      PlaceOnImg(copy, item);
      // The bar greys over before the stone skin settles on it.
      if (Engine::Image* image = ImageOf(copy)) {
        image->SetSprite(SpriteAt(specialEffStoneSpriteFrames, n - 1, "stone forming"));
        image->SetAlpha(0.0f);
        // The fade lasts as long as the wait before the real skin is added below, so the skin
        // arrives just as this copy is fully opaque. Change the two times together.
        Tween::Fade(image, 1.0f, 0.8f)->SetEase(Engine::Ease::InSine);
      }
      if (GameObject* dust = copy->FindChild("dust")) {
        dust->SetPivot({0.0f, 0.0f});
        dust->SetLocalPosition({-20.0f, -20.0f, 0.0f});
        // Offset and size belong together: starting 20 lower and further left and growing by 40
        // leaves a margin of 20 on each side. A bar of 300 by 100 gets dust of 340 by 140.
        dust->SetSize({copy->Size().x + 40.0f, copy->Size().y + 40.0f});
        if (Engine::Image* puff = ImageOf(dust)) {
          puff->SetAlpha(0.0f);
          auto seq = Tween::Sequence();
          seq->Append(Tween::Fade(puff, 1.0f, 0.3f));
          // The dust comes in over 0.3 s, holds for 0.4 s and leaves over 1.2 s. It is gone at 1.9
          // s, before the copy is destroyed at 3 s.
          seq->Append(Tween::Fade(puff, 0.0f, 1.2f)->SetDelay(0.4f));
        }
      }
      Engine::Destroy(copy, 3.0);
    }
  } else {
    Engine::Log::Info("EffectController.AddSpecialEffStone: no forming effect for a stone of length {}", n);
  }
  // The block can be cleared or destroyed during the wait, so a reference is kept and checked
  // again rather than the bare pointer.
  Later([this, ref] {
    if (BlockView* it = ref.Get(); it && IsAlive(it->GetGameObject())) AddSpecialEff(it, Blocks::SpecialStone, false);
  }, 0.8f);
}

// ---- ice ----

void EffectController::AddIceEff(BlockView* item, bool showAnim) {
  // Covers a block with ice. Without animation the cover is opaque at once; with it the cover
  // fades in over IceTime, and variants "2" and "3" add a short freezing flash on top.
  if (!item || !IsAlive(item->GetGameObject())) return;
  LoadResAsync_iceEff();
  Other::ObjectPool* pool = Ready(_iceEffPool, "the ice cover");
  if (!pool) return;
  const int n = item->GetLength();
  Engine::SpritePtr sprite = SpriteAt(iceEffFrame, n - 1, "ice cover");
  if (!sprite) return;
  GameObject* cover = pool->Get();
  if (!cover) return;
  PlaceOnImg(cover, item);
  Engine::Image* image = ImageOf(cover);
  if (image) {
    // A pooled cover may still be fading from its last use. That tween has to go before the new
    // alpha is set, or it would overwrite it.
    Tween::Kill(cover);
    image->SetSprite(sprite);
    image->SetAlpha(1.0f);
  }
  if (!showAnim) return;
  if (image) {
    image->SetAlpha(0.0f);
    // Toward 3 in variant "3": fully opaque after a third of the time.
    Tween::Fade(image, Constant::IsVariant(LayoutVariant::V3) ? 3.0f : 1.0f, Constant::IceTime);
  }
  Other::ObjectPool* freezePool = nullptr;
  float back = 2.0f;
  if (Constant::IsVariant(LayoutVariant::V3)) {
    // The four pools are made together, so testing the first one is enough. Entry i serves blocks
    // of length i + 1, which is why the lookup below uses n - 1.
    if (!_toIceEffPoolArr[0]) {
      if (MaterPool* mp = MaterPool::Get("EffectController.AddIceEff")) {
        const std::string* names[] = {&mp->ToIceEff_0, &mp->ToIceEff_1, &mp->ToIceEff_2, &mp->ToIceEff_3};
        for (std::size_t i = 0; i < 4; ++i) _toIceEffPoolArr[i] = MakePool(*names[i], 1);
      }
    }
    if (_toIceEffPoolArr[static_cast<std::size_t>(n - 1)]) {
      freezePool = Ready(_toIceEffPoolArr[static_cast<std::size_t>(n - 1)], "the freezing flash");
    }
    back = 5.0f;
  } else if (Constant::IsVariant(LayoutVariant::V2)) {
    if (!_toIceEffPool) _toIceEffPool = MakePool(toIceEff, 2);
    freezePool = Ready(_toIceEffPool, "the freezing flash");
  }
  // Other layouts choose no flash pool and end here with the fading cover alone.
  if (!freezePool) return;
  GameObject* flash = freezePool->Get();
  if (!flash) return;
  PlaceOnImg(flash, item);
  if (Constant::IsVariant(LayoutVariant::V3)) flash->SetLocalScale({Constant::WRatio, Constant::HRatio, 0.0f});
  if (Engine::Image* fi = ImageOf(flash)) {
    Tween::Kill(flash);
    // A flash without its own picture is a pale blue glow.
    fi->SetColor(fi->GetSprite() ? Engine::Color::White() : Engine::Color{0.72f, 0.9f, 1.0f, 0.9f});
    // The flash ends fully transparent and is still on the block until PutLater returns it.
    // Setting the colour above also restores the alpha that an earlier use faded to zero.
    Tween::Fade(fi, 0.0f, 0.6f)->SetEase(Engine::Ease::InSine);
  }
  PutLater(freezePool, flash, back);
}

// Puts the cover back in its pool, which also stops a fade-in that has not finished.
void EffectController::RemoveIceEff(BlockView* item) { PutOrDestroy(_iceEffPool, FindOn(item, "IceEff(Clone)")); }

// ---- flashes of a special clear ----

void EffectController::ShowClearSpecialEdgeEff(BlockView* item, float delayTime, float opacity, float fadeTime) {
  // Flashes the block's own shape in white: up over fadeTime, held for delayTime, then down over
  // fadeTime. With 0.02, 0.5 and 0.2, as ShowClearSpecialEff passes them, it peaks at half opacity
  // and is over after 0.42 s.
  if (!item || !IsAlive(item->GetGameObject())) return;
  if (!_clearSpecialEdgeEffPool) _clearSpecialEdgeEffPool = MakePool(clearSpecialEdgeEff, 3);
  Other::ObjectPool* pool = Ready(_clearSpecialEdgeEffPool, "the edge flash");
  if (!pool) return;
  GameObject* flash = pool->Get();
  if (!flash) return;
  PlaceOnImg(flash, item);
  Engine::Image* image = ImageOf(flash);
  if (!image) return;
  Tween::Kill(flash);
  // Using the block's current sprite makes the flash match its outline, whatever its length.
  image->SetSprite(item->GetSprite());
  image->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
  Engine::Ref<GameObject> ref = flash;
  // The flash lives on a block view and may outlive the controller: ask for it again.
  const Engine::Ref<EffectController> self(this);
  auto seq = Tween::Sequence();
  seq->Append(Tween::Fade(image, opacity, fadeTime));
  seq->Append(Tween::Fade(image, 0.0f, fadeTime)->SetDelay(delayTime));
  seq->AppendCallback([self, ref] {
    GameObject* f = ref.Get();
    if (!IsAlive(f)) return;
    if (EffectController* c = self.Get(); c && c->_clearSpecialEdgeEffPool) {
      c->_clearSpecialEdgeEffPool->Put(f);
    } else {
      Engine::Destroy(f);
    }
  });
}

void EffectController::ShowClearSpecialEff(BlockView* item) {
  // Shows two flashes at once: the edge flash in the block's shape and a glow stretched over the
  // whole block.
  if (!item || !IsAlive(item->GetGameObject())) return;
  ShowClearSpecialEdgeEff(item, 0.02f, 0.5f, 0.2f);
  if (!_clearSpecialEffPool) _clearSpecialEffPool = MakePool(clearSpecialEff, 2);
  Other::ObjectPool* pool = Ready(_clearSpecialEffPool, "the special-clear flash");
  if (!pool) return;
  GameObject* flash = pool->Get();
  if (!flash) return;
  GameObject* block = item->GetGameObject();
  flash->SetParent(block, false);
  flash->SetPivot({0.5f, 0.5f});
  flash->SetSize({240.0f, 120.0f});
  flash->SetLocalRotation(0.0f);
  // BlockCentre is in the same space as the block's own local position. The flash is a child of
  // the block, so that position is subtracted to get an offset from the block's origin.
  flash->SetLocalPosition(BlockCentre(item) - block->LocalPosition());
  // The template is sized 240 by 120 and scaled to the block. A block of three cells, each 80 wide
  // and 60 high, gives 3 * 80 / 240 = 1 across and 60 / 120 = 0.5 up.
  flash->SetLocalScale({static_cast<float>(item->GetLength()) * CellWidth() / 240.0f, CellHeight() / 120.0f, 0.0f});
  if (Engine::Image* image = ImageOf(flash)) {
    Tween::Kill(flash);
    image->SetAlpha(1.0f);
    // Nothing here returns the flash to its pool. It stays on the block, transparent, until
    // RemoveSpecialEff collects it.
    Tween::Fade(image, 0.0f, 0.45f)->SetEase(Engine::Ease::InSine);
  }
}

// Shoots a line from the bronze block to each place where a block is cut. Each pair holds the cell
// of the block to cut and the cell where the cut falls. The line lands at 0.2 s and lights up the
// block's edge; at 0.5 s the line goes, the cut block is hidden and a burst appears at the cut.
void EffectController::ShowClearSpecialEffBronze(int bronzePosIndex, const std::vector<std::array<int, 2>>& splitInfo) {
  BlockView* bronze = ItemAt(bronzePosIndex);
  if (!bronze) return;
  LoadResAsync_effBronze();
  // Variant "3" takes the cut line from the template holder; the others use the game's own.
  if (_clearSpecialEffBronzeLine.empty()) _clearSpecialEffBronzeLine = "ClearSpecialEffBronzeLine";
  if (clearSpecialEffBronze.empty()) return;
  if (!_clearSpecialEffBronzePool) _clearSpecialEffBronzePool = MakePool(clearSpecialEffBronze, 1);
  if (!_clearSpecialEffBronzeLinePool) _clearSpecialEffBronzeLinePool = MakePool(_clearSpecialEffBronzeLine, 1);
  Other::ObjectPool* linePool = Ready(_clearSpecialEffBronzeLinePool, "the bronze cut line");
  Other::ObjectPool* cutPool = Ready(_clearSpecialEffBronzePool, "the bronze cut");
  GameObject* group = effGroup.Get();
  if (!linePool || !cutPool || !group) return;
  const Vec3 start = BlockCentre(bronze);
  for (const auto& [from, to] : splitInfo) {
    BlockView* cut = ItemAt(from);
    // Skips a pair whose first cell has no live view, or where neither cell holds a block on the
    // board any more.
    if (!cut || (!Blocks::HaveBlock(from) && !Blocks::HaveBlock(to))) continue;
    GameObject* line = linePool->Get();
    if (!line) return;
    line->SetParent(group, false);
    line->SetLocalScale({1.0f, 1.0f, 0.0f});
    line->SetLocalPosition(start);
    const Vec3 corner = CellCorner(to);
    // The landing point is the middle of the target cell's left edge, which is the border where
    // the cut runs, not the cell's centre.
    const Vec3 land{corner.x, corner.y + CellHeight() / 2.0f, 0.0f};
    const Vec3 d = land - start;
    // Converts radians to degrees for a line whose picture lies along the x axis. A direction of
    // (100, 100) gives 0.785 * 57.3, about 45 degrees.
    line->SetLocalRotation(std::atan2(d.y, d.x) * 57.29578f);
    Engine::Ref<BlockView> cutRef = cut;
    Engine::Ref<GameObject> lineRef = line;
    Tween::LocalMove(line, land, 0.2f)->SetEase(Engine::Ease::OutSine);
    Later([this, cutRef] {
      if (BlockView* c = cutRef.Get(); c && c->GetGameObject()->ActiveInHierarchy()) ShowClearSpecialEdgeEff(c, 0, 1, 0.2f);
      AddStat(&Manager::GameStatus::SpecialBlueSelectShake);
    }, 0.2f);
    // The line, the cut block and the group may each have gone within the half second, so each is
    // looked up again. The counter goes up and the burst is shown even if the block has already
    // disappeared.
    Later([this, cutRef, lineRef, linePool, cutPool, land] {
      if (GameObject* l = lineRef.Get(); IsAlive(l)) linePool->Put(l);
      if (BlockView* c = cutRef.Get(); c && IsAlive(c->GetGameObject())) c->GetGameObject()->SetActive(false);
      AddStat(&Manager::GameStatus::SpecialBlueSplitShake);
      GameObject* g = effGroup.Get();
      GameObject* hit = g ? cutPool->Get() : nullptr;
      if (!hit) return;
      hit->SetParent(g, false);
      hit->SetLocalPosition(land);
      hit->SetLocalScale({Constant::WRatio * 0.4f, Constant::HRatio * 0.4f, 0.0f});
      Tween::Scale(hit, Vec3{Constant::WRatio * 1.3f, Constant::HRatio * 1.3f, 0.0f}, 0.4f)->SetEase(Engine::Ease::OutSine);
      if (Engine::Image* image = ImageOf(hit, "eff")) {
        image->SetAlpha(1.0f);
        Tween::Fade(image, 0.0f, 0.5f)->SetDelay(0.1f);
      }
      // The burst has faded out after 0.6 s, so it is invisible well before it goes back to the
      // pool.
      PutLater(cutPool, hit, 1.5f);
    }, 0.5f);
  }
}

// Lays a line from one point to another. The line's picture points upward, so 90 degrees come off
// the angle, and it is 540 long at scale 1. From (0, 0) to (0, 270) gives 90 - 90 = 0 degrees and
// a scale of 0.5. When the points coincide the angle is set to 0 and the length shrinks to
// nothing.
void EffectController::AimGoldLine(GameObject* line, Vec3 from, Vec3 to) {
  if (!line) return;
  const Vec3 d = to - from;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  line->SetLocalScale({1.0f, 1.0f, 0.0f});
  line->SetLocalPosition(from);
  line->SetLocalRotation(distance < 1e-15f ? 0.0f : std::atan2(d.y, d.x) * 57.29578f - 90.0f);
  if (GameObject* lineEff = line->FindChild("lineEff")) {
    lineEff->SetLocalPosition({});
    lineEff->SetLocalScale({1.0f, distance / 540.0f, 0.0f});
  }
}

// Stages the discharge of a gold block. Lines to the struck blocks appear one after another, and a
// third of a second after each line its block gets a glow, swells a little and shakes. Lines and
// glows have no end of their own: RemoveClearSpecialEffGoldFaDianEff must be called to take them
// away.
void EffectController::ShowClearSpecialEffGold(int goldPosIndex, const std::vector<int>& edgeBlocks) {
  BlockView* gold = ItemAt(goldPosIndex);
  if (!gold) return;
  LoadResAsync_effGold();
  GameObject* group = effGroup.Get();
  if (clearSpecialEffGold.empty() || !group || !gold->GetGameObject()->ActiveInHierarchy()) return;
  if (_clearSpecialEffGoldLineEff.empty()) _clearSpecialEffGoldLineEff = "ClearSpecialEffGoldLine";
  const float k = static_cast<float>(edgeBlocks.size());
  // The glow's life grows by one interval per listed cell, so it lasts beyond the last line. Cells
  // skipped below still count, which can only make it longer.
  const float t = Constant::SpecialGoldClearTime + Constant::ClearWaitTime + 0.5f + Constant::SpecialGoldClearIntervalTime * k;
  if (GameObject* glow = Copy(clearSpecialEffGold, gold->GetGameObject())) {
    PlaceOnImg(glow, gold);
    if (Engine::Image* image = ImageOf(glow)) {
      image->SetAlpha(0.3f);
      Tween::Fade(image, 0.9f, 0.25f)->SetLoops(-1, Engine::LoopType::Yoyo);
    }
    Engine::Destroy(glow, t);
  }
  const Vec3 s = BlockCentre(gold);
  // Counts the lines actually made, not the cells visited, so skipped cells leave no gap in the
  // rhythm. If the second of three cells is empty, the third line starts after one interval rather
  // than two.
  int f = 0;
  for (int cell : edgeBlocks) {
    BlockView* struck = ItemAt(cell);
    if (!struck || !struck->GetGameObject()->ActiveInHierarchy()) continue;
    const Vec3 e = BlockCentre(struck);
    GameObject* line = Copy(_clearSpecialEffGoldLineEff, group);
    if (!line) break;
    AimGoldLine(line, s, e);
    line->SetActive(false);
    // Listed as soon as it is made, while still hidden, so that a cleanup before its turn removes
    // it as well. The callback below then finds a dead reference and does not show it.
    _xianEffList.push_back(line);
    Engine::Ref<GameObject> lineRef = line;
    Engine::Ref<BlockView> struckRef = struck;
    const float at = static_cast<float>(f) * Constant::SpecialGoldClearIntervalTime;
    Later([this, lineRef, struckRef] {
      GameObject* l = lineRef.Get();
      if (IsAlive(l)) {
        l->SetActive(true);
        if (Engine::Image* image = ImageOf(l, "lineEff")) {
          image->SetAlpha(1.0f);
          Tween::Fade(image, 0.35f, 0.12f)->SetLoops(-1, Engine::LoopType::Yoyo);
        }
      }
      Later([this, struckRef] {
        BlockView* it = struckRef.Get();
        // The struck block may have been cleared or hidden since its line appeared; then it gets
        // neither glow nor shake.
        if (!it || !it->GetGameObject()->ActiveInHierarchy()) return;
        GameObject* block = it->GetGameObject();
        if (GameObject* hit = Copy(clearSpecialEffGold, block)) {
          PlaceOnImg(hit, it);
          // The discharge glow sits on the struck block's centre, not on the corner the copy is
          // pinned to.
          if (GameObject* glow = hit->FindChild("fangdianEff")) {
            const Engine::Vec2 size = hit->Size(), pivot = hit->Pivot();
            glow->SetLocalPosition({size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y), 0.0f});
            glow->SetActive(true);
          }
          _fadianEffList.push_back(hit);
        }
        Tween::Scale(block, Vec3{1.05f, 1.05f, 1.0f}, 0.2f);
        // Brought to the front among its siblings so that the enlarged block is drawn over its
        // neighbours.
        block->SetAsLastSibling();
        ShowBlockItemShakeEff(block);
      }, 1.0f / 3.0f);
    }, at);
    ++f;
  }
}

void EffectController::ShowClearSpecialEffGoldSplit(int goldPosIndex, const std::vector<std::vector<int>>& edgeToNew) {
  // Sends sparks from the gold block to the cells where the struck blocks are split; variant "3"
  // has no such stage. In each entry the first number is the struck block's cell and the rest are
  // target cells: {12, 12, 13} sends two sparks, to 12 and 13, and clears the block at 12.
  if (Constant::IsVariant(LayoutVariant::V3)) return;
  BlockView* gold = ItemAt(goldPosIndex);
  GameObject* group = effGroup.Get();
  if (!gold || !group) return;
  const Vec3 s = BlockCentre(gold);
  for (const std::vector<int>& entry : edgeToNew) {
    if (entry.empty()) continue;
    // The view is looked up now, while the struck block still stands on this cell. The result may
    // be null, which the callback below handles.
    Engine::Ref<BlockView> struckRef = ItemAt(entry[0]);
    for (std::size_t j = 1; j < entry.size(); ++j) {
      const int target = entry[j];
      if (target < 0 || target >= Models::BoardCells) continue;
      GameObject* flyer = Copy(clearSpecialEffShanBao, group);
      if (!flyer) return;
      flyer->SetLocalPosition(s);
      flyer->SetLocalScale({0.5f, 0.5f, 0.0f});
      const Vec3 corner = CellCorner(target);
      Tween::LocalMove(flyer, Vec3{corner.x + CellWidth() / 2.0f, corner.y + CellHeight() / 2.0f, 0.0f}, 0.6f);
      Engine::Destroy(flyer, 0.9);
    }
    // Waits exactly as long as the sparks fly, so the block breaks on their arrival. A block under
    // ice shows the ice breaking instead of the block.
    Later([this, struckRef] {
      BlockView* it = struckRef.Get();
      if (!it || !IsAlive(it->GetGameObject())) return;
      if (it->HaveIce()) {
        ShowClearIceEff(it);
      } else {
        ShowClearBlockEff(it, false);
      }
    }, 0.6f);
  }
}

void EffectController::ShowClearSpecialEffGoldOnly(BlockView* goldItem) {
  GameObject* group = effGroup.Get();
  // For a gold block cleared with no others: a flash on the block, then after 0.8 s a spark that
  // curves to the ready strip and may freeze it.
  if (!goldItem || !IsAlive(goldItem->GetGameObject()) || !group) return;
  const Vec3 centre = BlockCentre(goldItem);
  if (GameObject* flash = Copy(clearSpecialEffGold, group)) {
    flash->SetLocalPosition(centre);
    flash->SetLocalScale({1.0f, 1.0f, 0.0f});
    flash->SetSize({160.0f, 160.0f});
    Engine::Destroy(flash, 0.6);
  }
  GameObject* spark = Copy(readyBgIceGenSuiEff, group);
  GameObject* ready = readyGroup.Get();
  if (!spark) return;
  spark->SetLocalPosition(centre);
  spark->SetActive(false);
  const Vec3 start = centre;
  const Vec3 g = goldItem->GetGameObject()->LocalPosition();
  // The strip has a different parent, so its world position is converted to the group's space,
  // where the spark moves. Without a strip the spark aims 700 below its start.
  const float readyY = ready ? group->InverseTransformPoint(ready->Position()).y : start.y - 700.0f;
  // A third of the way to the strip, negative when the strip lies below. From y 300 to y -600 this
  // is -300, which sets the side points of the path one and two thirds of the way down.
  const float h = (readyY - start.y) / 3.0f;
  // Bows the path toward the opposite side: a block right of the centre swings left and any other
  // swings right.
  const float dx = start.x > 0.0f ? -600.0f : 600.0f;
  Engine::Ref<GameObject> ref = spark;
  Later([this, ref, readyY, g, h, dx] {
    GameObject* sp = ref.Get();
    if (!IsAlive(sp)) return;
    sp->SetActive(true);
    std::vector<Vec3> path = {{0.0f, readyY, 0.0f}, {g.x + dx, g.y + h, 0.0f}, {g.x + dx, g.y + 2.0f * h, 0.0f}};
    // A tween can outlive the controller; the callback asks for it again.
    const Engine::Ref<EffectController> self(this);
    Tween::LocalPath(sp, std::move(path), 0.6f, 10)->OnComplete([self, ref] {
      if (GameObject* arrived = ref.Get()) Engine::Destroy(arrived, 1.0);
      EffectController* c = self.Get();
      // The strip freezes only if time without new blocks is still left when the spark arrives,
      // not when it set off.
      if (c && c->specialGoldEffNoNewBlocksTime && c->specialGoldEffNoNewBlocksTime() > 0) c->AddReadyIceEff();
    });
  }, 0.8f);
}

// Ends the gold discharge by destroying its lines and glows, whose flicker would otherwise loop
// on. Entries that have already died are skipped, and with both lists emptied a second call does
// nothing.
void EffectController::RemoveClearSpecialEffGoldFaDianEff() {
  for (auto* list : {&_fadianEffList, &_xianEffList}) {
    for (const auto& ref : *list) {
      if (GameObject* go = ref.Get(); IsAlive(go)) Engine::Destroy(go);
    }
    list->clear();
  }
}

// ---- row band ----

void EffectController::ShowSecondChanceClearHangEff(Callback callback, int hang, int lines) {
  const float bandIn = 0.5f;
  // The rows go at the same moment whether or not the band can be shown, and exactly once.
  Later([callback] {
    if (callback) callback();
  }, bandIn + Constant::SecondChanceClearEffTime);
  GameObject* group = effGroup.Get();
  GameObject* band = group ? Copy(clearHangLightEff, group) : nullptr;
  if (!band) return;
  band->SetLocalScale({1.0f, 1.0f, 0.0f});
  const int bw = Constant::BlockWidth, bh = Constant::BlockHeight, bottom = Constant::BlockGroupEdgeBottom;
  int centreY = 0;
  int height = 0;
  if (hang == 100) {
    const int l = lines != 0 ? lines : Constant::SecondChanceHangNum;
    const int s = Constant::SecondChanceHangStart + (Constant::SecondChanceHangNum - l) / 2;
    centreY = (bh * (2 * s + l) + 2 * bottom) / 2;
    height = l * bh + 80;
  } else {
    // The middle of a single row: row 2 is centred at two and a half block heights above the
    // bottom edge.
    centreY = hang * bh + bh / 2 + bottom;
    height = bh + 80;
  }
  band->SetLocalPosition({0.0f, static_cast<float>(centreY), 0.0f});
  // Covers eight columns, with 40 to spare on each side; the 80 added to the height does the same
  // above and below.
  band->SetSize({static_cast<float>(8 * bw + 80), static_cast<float>(height)});
  Engine::Image* image = ImageOf(band);
  if (!image) {
    Engine::Destroy(band, bandIn + Constant::SecondChanceClearEffTime + Constant::BlockRemoveTime);
    return;
  }
  image->SetAlpha(0.0f);
  auto seq = Tween::Sequence();
  seq->Append(Tween::Fade(image, 1.0f, bandIn));
  seq->AppendInterval(Constant::SecondChanceClearEffTime);
  seq->Append(Tween::Fade(image, 0.0f, Constant::BlockRemoveTime));
  // The small extra time lets the fade-out finish before its target is destroyed.
  Engine::Destroy(band, bandIn + Constant::SecondChanceClearEffTime + Constant::BlockRemoveTime + 0.05);
}

// ---- tips ----

namespace {

// Hands a fresh copy to its IceTip, which places itself by the block. A copy without that
// component is destroyed with a warning, and the caller gets null.
IceTip* PlaceTip(GameObject* copy, const BlockView* item) {
  auto* tip = copy ? copy->GetComponent<IceTip>() : nullptr;
  if (!tip) {
    Engine::Log::Warn("EffectController: the tip template has no IceTip; the tip is not shown");
    if (copy) Engine::Destroy(copy);
    return nullptr;
  }
  tip->UpdateTip(item);
  return tip;
}

}  // namespace

void EffectController::ShowIceTipEff(BlockView* item) {
  GameObject* group = effGroup.Get();
  if (!item || !IsAlive(item->GetGameObject()) || !group) return;
  MaterPool* mp = MaterPool::Get("EffectController.ShowIceTipEff");
  if (!mp) return;
  PlaceTip(Copy(mp->IceTip, group), item);
}

void EffectController::ShowStoneTipEff(BlockView* item) {
  GameObject* group = effGroup.Get();
  if (!item || !IsAlive(item->GetGameObject()) || !group) return;
  // The stone text is set after UpdateTip has run, so that it is the last word on what the tip
  // says.
  if (IceTip* tip = PlaceTip(Copy(iceTipEff, group), item)) tip->UpdateTextName("tips.stone");
}

// ---- the ready strip ----

void EffectController::AddReadyBgIceEff(GameObject* readyBg, bool showAnim) {
  if (!IsAlive(readyBg)) return;
  // One cover is kept and reused. RemoveReadyBgIceEff hides it rather than destroying it, so a
  // copy is made only on first use or after the old one has died.
  GameObject* cover = _readyBgIceEff.Get();
  if (!cover) {
    cover = Copy(readyBgIceEff, readyBg);
    if (!cover) return;
    _readyBgIceEff = cover;
    if (const GameObject* bg = readyBg->FindChild("readyBg")) cover->SetLocalPosition(bg->LocalPosition());
  }
  cover->SetActive(true);
  if (Engine::Image* image = ImageOf(cover)) {
    // Stops a fade-out that may still be running; left alone, it would end by hiding the cover
    // that has just been shown again.
    Tween::Kill(cover);
    image->SetAlpha(0.0f);
    Tween::Fade(image, 1.0f, Constant::IceTime);
  }
  if (!showAnim) return;
  Manager::ManagerAudio::PlaySound("frozen", 0.0f);
  // The same pool serves the block flashes of variant "2" in AddIceEff, so size, scale and colour
  // are all set again below.
  if (!_toIceEffPool) _toIceEffPool = MakePool(toIceEff, 2);
  Other::ObjectPool* pool = Ready(_toIceEffPool, "the freezing flash");
  if (!pool) return;
  const float y = cover->LocalPosition().y;
  // Each flash is two cells wide and centred on a border between cells: 1 covers the first two
  // columns and 7 the last two, so four flashes span the eight columns.
  for (int i : {1, 3, 5, 7}) {
    GameObject* flash = pool->Get();
    if (!flash) return;
    flash->SetParent(readyBg, false);
    flash->SetPivot({0.5f, 0.5f});
    flash->SetSize({2.0f * CellWidth(), 60.0f});
    flash->SetLocalScale({1.0f, 1.0f, 0.0f});
    const float left = static_cast<float>(Constant::BlockGroupEdgeLeft);
    flash->SetLocalPosition({left + static_cast<float>(i) * CellWidth(), y, 0.0f});
    if (Engine::Image* image = ImageOf(flash)) {
      image->SetColor(Engine::Color{0.72f, 0.9f, 1.0f, 0.9f});
      Tween::Fade(image, 0.0f, 0.8f);
    }
    PutLater(pool, flash, 2.0f);
  }
}

void EffectController::RemoveReadyBgIceEff(GameObject* readyBg, bool showAnim) {
  GameObject* cover = _readyBgIceEff.Get();
  // With no visible cover there is nothing to thaw, so a repeated call after the fade shows no
  // bursts.
  if (!cover || !cover->ActiveSelf()) return;
  if (Engine::Image* image = ImageOf(cover)) {
    Engine::Ref<GameObject> ref = cover;
    Tween::Kill(cover);
    Tween::Fade(image, 0.0f, Constant::BlockRemoveTime)->OnComplete([ref] {
      if (GameObject* c = ref.Get()) c->SetActive(false);
    });
  } else {
    cover->SetActive(false);
  }
  if (!showAnim || !IsAlive(readyBg)) return;
  Other::ObjectPool* pool = ClearBurstPool();
  if (!pool) return;
  const float y = cover->LocalPosition().y;
  // One burst per column, in the middle of its cell: the first lies half a cell from the left edge
  // and the last seven and a half.
  for (int i = 0; i < 8; ++i) {
    GameObject* burst = pool->Get();
    if (!burst) return;
    burst->SetParent(readyBg, false);
    burst->SetLocalScale({1.0f, 1.0f, 0.0f});
    const float left = static_cast<float>(Constant::BlockGroupEdgeLeft);
    burst->SetLocalPosition({left + (static_cast<float>(i) + 0.5f) * CellWidth(), y, 0.0f});
    for (const auto& child : burst->Children()) {
      if (auto* ps = child->GetComponent<Engine::ParticleSystem>()) {
        const bool big = child->Name() == "eff1" || child->Name() == "xx" || child->Name() == "boom";
        ps->SetTexture(big ? clearBlockEffIceBig : clearBlockEffIceLittle);
        ps->SetStartColor(Engine::Color::White());
        // A pooled burst may still hold particles from its last use, so it is emptied before it
        // plays with the ice textures.
        ps->Clear();
        ps->Play();
      }
    }
    PutLater(pool, burst, 1.0f);
  }
}

void EffectController::AddReadyIceEff() {
  GameObject* ready = readyGroup.Get();
  if (!ready) return;
  GameObject* ice = Copy(readyBgIceStartEff, ready);
  if (!ice) return;
  // RemoveReadyIceEff finds the ice by this exact name, so the two strings must stay the same.
  ice->SetName("readyIceStartEff");
  ice->SetLocalPosition(ReadyAnchor());
  if (Engine::Image* image = ImageOf(ice, "ice")) {
    image->SetAlpha(0.0f);
    Tween::Fade(image, 1.0f, 2.0f);
  }
  if (GameObject* light = ice->FindChild("iceLight")) light->SetActive(false);
  Manager::ManagerAudio::PlaySound("frozen", 0.0f);
}

void EffectController::RemoveReadyIceEff() {
  GameObject* ready = readyGroup.Get();
  if (!ready) return;
  // Removes each ice copy by name, since AddReadyIceEff keeps no reference and may have run more
  // than once. A separate thawing copy then takes its place and fades within 0.2 s. The copy and
  // the sound come even if the strip had no ice.
  for (const auto& child : ready->Children()) {
    if (child->Name() == "readyIceStartEff") Engine::Destroy(child.get());
  }
  if (GameObject* ice = Copy(readyBgIceClearEff, ready)) {
    ice->SetLocalPosition(ReadyAnchor());
    for (const char* name : {"ice", "iceLight"}) {
      if (Engine::Image* image = ImageOf(ice, name)) Tween::Fade(image, 0.0f, 0.2f);
    }
    Engine::Destroy(ice, 2.0);
  }
  Manager::ManagerAudio::PlaySound("clear_1", 0.0f);
}

// Shows one number of the countdown on the ready strip. It shrinks from double size while fading
// in for 0.5 s, holds for 0.5 s and fades for 0.2 s, 1.2 s in all, so numbers a second apart
// overlap briefly. Without a CanvasGroup there is just the shrinking, and the number goes back
// after 0.5 s.
void EffectController::ShowReadyCountDownEff(int num) {
  GameObject* ready = readyGroup.Get();
  if (!ready) return;
  if (!_readyBgCountDownEffPool) _readyBgCountDownEffPool = MakePool(readyBgCountDownEff, 2);
  Other::ObjectPool* pool = Ready(_readyBgCountDownEffPool, "the ready countdown");
  if (!pool) return;
  GameObject* number = pool->Get();
  if (!number) return;
  number->SetParent(ready, false);
  number->SetLocalPosition(ReadyAnchor());
  number->SetLocalScale({2.0f, 2.0f, 0.0f});
  if (auto* text = number->GetComponent<Engine::Text>()) text->SetText(std::to_string(num));
  auto* cg = number->GetComponent<Engine::CanvasGroup>();
  if (cg) cg->SetAlpha(0.0f);
  Engine::Ref<GameObject> ref = number;
  auto seq = Tween::Sequence();
  if (cg) seq->Append(Tween::Fade(cg, 1.0f, 0.5f)->SetEase(Engine::Ease::OutSine));
  // Joined to the fade-in so that both run together; appended, the number would shrink only after
  // it had become visible.
  seq->Join(Tween::Scale(number, Vec3{1.0f, 1.0f, 1.0f}, 0.5f)->SetEase(Engine::Ease::OutSine));
  if (cg) seq->Append(Tween::Fade(cg, 0.0f, 0.2f)->SetDelay(0.5f));
  const Engine::Ref<EffectController> self(this);
  seq->AppendCallback([self, ref] {
    GameObject* n = ref.Get();
    if (!IsAlive(n)) return;
    // The strip's number can outlast the controller, so the controller is looked up again. Without
    // it, or without its pool, the number is destroyed instead of being returned.
    if (EffectController* c = self.Get(); c && c->_readyBgCountDownEffPool) {
      c->_readyBgCountDownEffPool->Put(n);
    } else {
      Engine::Destroy(n);
    }
  });
}

}  // namespace UI
