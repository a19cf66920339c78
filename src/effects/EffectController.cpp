/*
 * Supplies the pools, pictures and timed calls that the effects draw on. A loader fills its sprite
 * lists and template names before it creates its main pool, whose pointer doubles as the "already
 * loaded" flag. Ready then hands that pool out or refuses it, and PutLater brings a taken copy
 * back after its delay. Positions are worked out from the block's "img" child when there is one,
 * otherwise from the block itself.
 */
#include "effects/EffectController.h"

#include <utility>

#include "board/Constant.h"
#include "effects/EffectTemplates.h"
#include "effects/MaterPool.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/time/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "effects/BlockView.h"

namespace UI {

using Engine::GameObject;
using Models::Constant;
using Models::LayoutVariant;

// ---- helpers ----

EffectController::PoolPtr EffectController::MakePool(std::string_view templateName, int count) {
  auto pool = std::make_unique<Other::ObjectPool>();
  // A pool without a template still exists: its effects are refused at once by Ready().
  if (!templateName.empty() && Engine::Templates::Has(templateName)) pool->CreateObject(templateName, count);
  return pool;
}

Other::ObjectPool* EffectController::Ready(const PoolPtr& pool, std::string_view what) {
  if (pool && pool->HaveObjectBase()) return pool.get();
  // insert() reports true only for a name not yet in the set, so repeated refusals stay silent.
  // The key is the text, not the pool: two pools given the same text would share one log line.
  if (_refusedPools.insert(std::string(what)).second) {
    Engine::Log::Info("EffectController: {} has no template in variant \"{}\"; that effect is not shown", what,
                      Constant::SceneVersion);
  }
  return nullptr;
}

Engine::SpritePtr EffectController::SpriteAt(const Sprites& sprites, int index, std::string_view what) {
  // The size is cast to int so that a negative index is compared as signed. With ten digit
  // pictures 9 passes and 10 is refused. An entry within range is returned as it is, even when
  // null.
  if (index < 0 || index >= static_cast<int>(sprites.size())) {
    Engine::Log::Warn("EffectController: {} has no picture {} (of {}); effect skipped", what, index, sprites.size());
    return nullptr;
  }
  return sprites[static_cast<std::size_t>(index)];
}

EffectController::Sprites EffectController::LoadSprites(const std::string& prefix, int from, int to,
                                                        const std::string& suffix) {
  Sprites out;
  // Both ends are included and one entry is pushed per number, so index 0 holds picture `from`:
  // loading 1 to 4 puts picture 1 at index 0.
  for (int i = from; i <= to; ++i) out.push_back(Engine::Resources::LoadSprite(prefix + std::to_string(i) + suffix));
  return out;
}

GameObject* EffectController::Copy(std::string_view templateName, GameObject* parent) {
  if (templateName.empty()) return nullptr;
  return Engine::Instantiate(templateName, parent, false);
}

// The item must not be null and must sit on an object; neither is checked.
Engine::Vec3 EffectController::BlockCentre(const BlockView* item) {
  const GameObject* go = item->GetGameObject();
  Engine::Vec3 p = go->LocalPosition();
  if (const GameObject* img = FindOn(item, "img")) {
    const Engine::Vec3 ip = img->LocalPosition();
    const Engine::Vec2 size = img->Size(), pivot = img->Pivot();
    // A position marks the pivot, so the centre lies (0.5 - pivot) times the size away from it. A
    // picture 200 wide with pivot x 0 adds 100, with pivot x 0.5 nothing. The scale and rotation
    // of the block are not applied.
    return {p.x + ip.x + (0.5f - pivot.x) * size.x, p.y + ip.y + (0.5f - pivot.y) * size.y, p.z};
  }
  const Engine::Vec2 size = go->Size(), pivot = go->Pivot();
  return {p.x + (0.5f - pivot.x) * size.x, p.y + (0.5f - pivot.y) * size.y, p.z};
}

GameObject* EffectController::FindOn(const BlockView* item, std::string_view childName) {
  if (!item) return nullptr;
  GameObject* go = item->GetGameObject();
  if (!go) return nullptr;
  for (const auto& child : go->Children()) {
    // A child on its way out may still be listed; skipping it lets a live one of the same name be
    // found.
    if (child->Name() == childName && !child->IsDestroying()) return child.get();
  }
  return nullptr;
}

void EffectController::PlaceOnImg(GameObject* eff, const BlockView* item) {
  GameObject* block = item->GetGameObject();
  eff->SetParent(block, false);
  // A reused copy can still carry the rotation and scale of its last use.
  eff->SetLocalRotation(0.0f);
  eff->SetLocalScale({1.0f, 1.0f, 0.0f});
  if (const GameObject* img = FindOn(item, "img")) {
    // The effect is now a sibling of "img", so the local values carry over unchanged. The pivot
    // has to match as well, or the same position and size would cover a different rectangle.
    eff->SetPivot(img->Pivot());
    eff->SetLocalPosition(img->LocalPosition());
    eff->SetSize(img->Size());
  } else {
    eff->SetPivot(block->Pivot());
    eff->SetLocalPosition({});
    eff->SetSize(block->Size());
  }
}

// The pool is captured as a plain pointer and must outlive the delay. Call this once per taken
// copy: the timer cannot tell it from the same object handed out again.
void EffectController::PutLater(Other::ObjectPool* pool, GameObject* obj, float seconds) {
  Engine::Ref<GameObject> ref = obj;
  Later([pool, ref] {
    if (GameObject* o = ref.Get(); IsAlive(o)) {
      // Tweens are stopped before the return, so none goes on animating the object once the pool
      // reuses it.
      Engine::Tween::Kill(o);
      pool->Put(o);
    }
  }, seconds);
}

void EffectController::Later(Callback step, float seconds) {
  Engine::Delay::Run(this, std::move(step), seconds);
}

// ---- start-up and loading ----

void EffectController::Start() {
  if (GameObject* ghost = clearTipEff2.Get()) ghost->SetActive(false);
  if (GameObject* board = boardEff.Get()) board->SetActive(false);
  if (GameObject* end = clearToLevelEffEnd.Get()) end->SetActive(false);
  if (GameObject* text = levelTextEff.Get()) text->SetActive(false);
  // The result is ignored; the call is made to have the burst pool built ahead of the first clear.
  ClearBurstPool();
}

Other::ObjectPool* EffectController::ClearBurstPool() {
  // Also made on first use: the game screen may clear before this component's first frame.
  if (!_clearBlockEffPool) _clearBlockEffPool = MakePool(clearBlockEff, 24);
  // A pool without a template still counts as made, so it is not rebuilt on each call; Ready turns
  // it into null.
  return Ready(_clearBlockEffPool, "the clear burst");
}

bool EffectController::LoadResAsync_comboEffPool() {
  if (_comboEffPool) return true;
  if (Constant::IsVariant(LayoutVariant::V3)) {
    MaterPool* mp = MaterPool::Get("EffectController.LoadResAsync_comboEffPool");
    // Also answers yes, but the pool stays null: Ready refuses it for now and the next call tries
    // again.
    if (!mp) return true;
    comboEffFrame3 = LoadSprites("Images3/Eff/ComboScore/combo_number_", 0, 9);
    _comboEffPool = MakePool(mp->ComboEff, 1);
  } else {
    const bool older = Constant::IsVariant(LayoutVariant::V1, LayoutVariant::V2);
    // V1 and V2 pass an empty name, which gives a pool without a template. It marks the loader as
    // done while Ready keeps refusing the effect.
    _comboEffPool = MakePool(older ? std::string_view{} : std::string_view{comboEff}, 1);
  }
  return true;
}

bool EffectController::LoadResAsync_scoreEffPool() {
  if (_scoreEffPool) return true;
  if (Constant::IsVariant(LayoutVariant::V3)) {
    MaterPool* mp = MaterPool::Get("EffectController.LoadResAsync_scoreEffPool");
    if (!mp) return true;
    scoreEffSpriteFrames = LoadSprites("Images3/Eff/ComboScore/", 0, 9, "_1");
    // Added after the ten digits, so index n is digit n and index 10 is the "x".
    scoreEffSpriteFrames.push_back(Engine::Resources::LoadSprite("Images3/Eff/ComboScore/x_1"));
    _scoreEffPool = MakePool(mp->ScoreEff, 1);
    // These two pools are made in V3 alone; elsewhere this loader leaves them null.
    _blockScoreEffPool = MakePool(mp->BlockScoreEff, 1);
    _blockScoreEff1Pool = MakePool(mp->BlockScoreEff1, 1);
  } else {
    const bool older = Constant::IsVariant(LayoutVariant::V1, LayoutVariant::V2);
    _scoreEffPool = MakePool(older ? std::string_view{} : std::string_view{scoreEff}, 1);
  }
  _scoreIceEffPool = MakePool({}, 0);
  return true;
}

bool EffectController::LoadResAsync_boardEffItemPool() {
  if (_boardEffItemPool) return true;
  std::string templateName;
  if (Constant::IsVariant(LayoutVariant::V3)) {
    MaterPool* mp = MaterPool::Get("EffectController.LoadResAsync_boardEffItemPool");
    if (!mp) return true;
    templateName = mp->BoardEffItem;
  } else if (Constant::IsVariant(LayoutVariant::None)) {
    templateName = boardEffItem;
  }
  // The name is still empty here for variants other than V3 and None, so their pool gets no
  // template.
  _boardEffItemPool = MakePool(templateName, 20);
  _boardEffItemArr.clear();
  return true;
}

bool EffectController::LoadResAsync_effBronze() {
  if (_specialEffBronzePool) return true;
  // The skin name is held in a local, so the field keeps its value; in V3 the clear template's
  // field is overwritten.
  std::string skin = specialEffBronze;
  if (Constant::IsVariant(LayoutVariant::V3)) {
    MaterPool* mp = MaterPool::Get("EffectController.LoadResAsync_effBronze");
    if (!mp) return true;
    specialEffBronzeSpriteFrames = LoadSprites("Images3/Eff/BlockSpecial/block_bronze_", 1, 4);
    clearSpecialEffBronze = mp->ClearSpecialEffBronze;
    _clearSpecialEffBronzeLine = mp->ClearSpecialEffBronzeLine;
    skin = mp->SpecialEffBronze;
  }
  _specialEffBronzePool = MakePool(skin, 1);
  return true;
}

bool EffectController::LoadResAsync_effGold() {
  if (_specialEffGoldPool) return true;
  std::string skin = specialEffGold;
  if (Constant::IsVariant(LayoutVariant::V3)) {
    MaterPool* mp = MaterPool::Get("EffectController.LoadResAsync_effGold");
    if (!mp) return true;
    specialEffGoldSpriteFrames = LoadSprites("Images3/Eff/BlockSpecial/block_gold_", 1, 4);
    // Emptied first because the loop appends, while the sprite list above is replaced whole.
    _specialEffGoldMaterials.clear();
    for (int n = 1; n <= 4; ++n) {
      _specialEffGoldMaterials.push_back(
          Engine::Resources::LoadMaterial("Images3/Eff/BlockSpecialMat/zhezhao" + std::to_string(n)));
    }
    clearSpecialEffGold = mp->ClearSpecialEffGold;
    _clearSpecialEffGoldLineEff = mp->ClearSpecialEffGoldLine;
    skin = mp->SpecialEffGold;
  }
  _specialEffGoldPool = MakePool(skin, 1);
  return true;
}

bool EffectController::LoadResAsync_iceEff() {
  if (_iceEffPool) return true;
  std::string cover = iceEff;
  if (Constant::IsVariant(LayoutVariant::V3)) {
    MaterPool* mp = MaterPool::Get("EffectController.LoadResAsync_iceEff");
    if (!mp) return true;
    if (!_iceTexturesLoaded) {
      _clearIceEffSpriteFrames.clear();
      // The order of the names fixes the indices, from 0 for "Ice_K" to 3 for "Ice_ster".
      for (const char* name : {"Ice_K", "Ice_K2", "Ice_K3", "Ice_ster"}) {
        _clearIceEffSpriteFrames.push_back(Engine::Resources::LoadSprite(std::string("Images3/Eff/ParticleImg/") + name));
      }
      _iceTexturesLoaded = true;
    }
    iceEffFrame = LoadSprites("Images3/Eff/BlockIce/ice_", 1, 4);
    cover = mp->IceEff;
  }
  _iceEffPool = MakePool(cover, 1);
  return true;
}

// A kind that is switched off is not loaded here, so its pool stays null and Ready refuses it
// unless its loader is called elsewhere.
void EffectController::LoadResAsync_AfterLoadScene() {
  if (Constant::IceBlockSwitch) LoadResAsync_iceEff();
  if (Constant::SpecialGoldSwitch) LoadResAsync_effGold();
  if (Constant::SpecialBronzeSwitch) LoadResAsync_effBronze();
}

}  // namespace UI
