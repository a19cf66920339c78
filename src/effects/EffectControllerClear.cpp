// Clear bursts, combo and score banners, the clear hint, wind, the danger frame, shakes, grey
// covers and the guide hand.
#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <string>

#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/Player.h"
#include "services/ManagerAudio.h"
#include "effects/EffectController.h"

#include "effects/ColourMark.h"
#include "effects/MaterPool.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "effects/BlockView.h"
#include "effects/GuideEff.h"
#include "util/Tools.h"

namespace UI {

using Engine::GameObject;
using Engine::Tween;
using Engine::Vec3;
using Models::Blocks;
using Models::Constant;
using Models::LayoutVariant;

namespace {

// A null texture keeps the emitter's own (the coloured sparks have one of their own).
void SetParticle(GameObject* burst, const char* name, const Engine::SpritePtr& texture, Engine::Color color) {
  // A child that is missing or carries no particle system is passed over without a warning, so a
  // burst template may leave out some of the named emitters and the others still play.
  GameObject* child = burst->FindChild(name);
  auto* ps = child ? child->GetComponent<Engine::ParticleSystem>() : nullptr;
  if (!ps) return;
  if (texture) ps->SetTexture(texture);
  ps->SetStartColor(color);
  // Bursts are pooled, so the emitter may still hold particles from its last use. Clearing before
  // Play keeps those from showing up at the new block's position.
  ps->Clear();
  ps->Play();
}

// The pooled banners fade their group to 0 before they go back to the pool, so a banner taken out
// again stays invisible until its alpha is put back with this.
void ResetGroup(GameObject* go, float alpha) {
  if (auto* group = go->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void ShowChild(GameObject* parent, const char* path, bool show) {
  if (GameObject* c = parent->FindChild(path)) c->SetActive(show);
}

// With no path the image is looked up on the object itself, otherwise on the child at that path. A
// missing child or component gives null, which callers must test, and go itself must not be null.
Engine::Image* ImageOf(GameObject* go, const char* path = nullptr) {
  GameObject* target = path ? go->FindChild(path) : go;
  return target ? target->GetComponent<Engine::Image>() : nullptr;
}

// 2^n as the score arithmetic does it: saturating at the largest int.
long long Multiplier(int n) {
  // From n = 31 on, 2^n no longer fits an int, so the result stays at INT_MAX; n = 3 gives 8 and n
  // = 30 gives 1073741824. A negative n would be an invalid shift, so callers must pass 0 or more.
  if (n >= 31) return INT_MAX;
  return 1LL << n;
}

}  // namespace

// ---- clear bursts ----

struct EffectController::BurstLook {
  // Set by BurstLookFor and tested by its two callers, which show nothing when it is false.
  // ShowClearIceEff fills a look by hand and neither sets nor reads it.
  bool valid = false;
  // The first four belong to V3, eff1 and eff2 to the other variants. DressBurst reads just the
  // set of the current variant, so the other set may stay null.
  Engine::SpritePtr xx, k, k2, boom, eff1, eff2;
  // Tints the eff3 and eff4 sparks. The emitters with block pictures are started in white instead,
  // so those pictures keep their own colours.
  Engine::Color color = Engine::Color::White();
};

// Gives one burst its pictures and restarts its emitters. The look has to be built under the
// variant that is current here: with the wrong set filled in, the sprites read are null and a
// pooled emitter would keep the texture of its last use.
void EffectController::DressBurst(GameObject* burst, const BurstLook& look) {
  if (Constant::IsVariant(LayoutVariant::V3)) {
    SetParticle(burst, "xx", look.xx, Engine::Color::White());
    SetParticle(burst, "k", look.k, Engine::Color::White());
    SetParticle(burst, "k2", look.k2, Engine::Color::White());
    SetParticle(burst, "boom", look.boom, Engine::Color::White());
    SetParticle(burst, "boom1", look.boom, Engine::Color::White());
  } else {
    SetParticle(burst, "eff1", look.eff1, Engine::Color::White());
    SetParticle(burst, "eff2", look.eff2, Engine::Color::White());
    SetParticle(burst, "eff3", nullptr, look.color);
    SetParticle(burst, "eff4", nullptr, look.color);
  }
}

// One burst per cell of the block, each handed back to the pool after its lifetime.
void EffectController::SpawnBursts(int n, Vec3 p, const BurstLook& look, float lifetime) {
  // The bursts start only after ClearEffDelayTime, so the lambda takes copies. The look is passed
  // by reference and is a local of the caller, gone by then, and the block itself may have moved
  // on; p stays the place where it was cleared.
  Later([this, n, p, look, lifetime] {
    Other::ObjectPool* pool = ClearBurstPool();
    GameObject* group = effGroup.Get();
    if (!pool || !group) return;
    for (int i = 0; i < n; ++i) {
      GameObject* burst = pool->Get();
      // If the pool has nothing to give, the loop ends early. Bursts already placed are kept, each
      // with its own return already scheduled.
      if (!burst) return;
      burst->SetParent(group, false);
      burst->SetLocalScale({1.0f, 1.0f, 0.0f});
      // Treats p as the left bottom corner of the block and puts burst i in the middle of cell i:
      // a block of length 3 gets bursts 0.5, 1.5 and 2.5 cell widths to the right of p, all half a
      // block height up.
      burst->SetLocalPosition({p.x + (static_cast<float>(i) + 0.5f) * CellWidth(),
                               p.y + static_cast<float>(Constant::BlockHeight / 2), p.z});
      DressBurst(burst, look);
      // The lifetime starts to count here, after the start delay, so the delay does not shorten
      // the burst.
      PutLater(pool, burst, lifetime);
    }
  }, Constant::ClearEffDelayTime);
}

// Chooses pictures and spark colour for a cleared block. In V3 the lists start at colour 1, so
// colour c reads entry c - 1 and the special kind plays no part. Elsewhere entry 0 is kept for
// special blocks and colours 1 to 5 read the entries of the same number.
EffectController::BurstLook EffectController::BurstLookFor(int c, int special) const {
  BurstLook look;
  look.valid = true;
  if (Constant::IsVariant(LayoutVariant::V3)) {
    // One line for a bad colour: the first lookup that fails ends the effect.
    look.valid = (look.xx = SpriteAt(clearBlockEffSpriteFramesStar, c - 1, "clear burst star")) &&
                 (look.k = SpriteAt(clearBlockEffSpriteFramesYuan, c - 1, "clear burst circle")) &&
                 (look.k2 = SpriteAt(clearBlockEffSpriteFramesShu, c - 1, "clear burst shard")) &&
                 (look.boom = SpriteAt(clearBlockEffSpriteFramesFour, c - 1, "clear burst flash"));
    return look;
  }
  // Comes before the special kinds are sorted out, so a special block also needs a colour from 1
  // to 5 to get a burst. The colour table further down is indexed directly and relies on this
  // check.
  if (c < 1 || c > 5) {
    Engine::Log::Warn("EffectController: clear burst colour {} out of range; effect skipped", c);
    look.valid = false;
    return look;
  }
  int entry = c;
  // Stone brings its own two pictures, while the other special kinds take entry 0 of the normal
  // lists. All of them end with entry 0, so they share one spark colour: a plain block of colour 3
  // uses entry 3, a special one of colour 3 uses entry 0.
  if (special == Blocks::SpecialStone) {
    look.eff1 = clearBlockEffStoneBig;
    look.eff2 = clearBlockEffStoneLittle;
    entry = 0;
  } else if (special != Blocks::SpecialNone) {
    entry = 0;
  }
  // Stone is left out because these lookups would overwrite the two stone pictures chosen above.
  if (special != Blocks::SpecialStone) {
    look.eff1 = SpriteAt(clearBlockEffSpriteFramesBig, entry, "clear burst chip");
    look.eff2 = SpriteAt(clearBlockEffSpriteFramesLittle, entry, "clear burst spark");
  }
  look.color = _clearBlockEffColors[static_cast<std::size_t>(entry)];
  return look;
}

// Plays a burst on an object the caller owns: it is neither placed nor handed to a pool here. The
// colour is treated as that of an ordinary block. False means that nothing was started, because
// the object is null or the colour has no look.
bool EffectController::PlayClearBurst(GameObject* burst, int color) {
  if (!burst) return false;
  const BurstLook look = BurstLookFor(color, Blocks::SpecialNone);
  if (!look.valid) return false;
  DressBurst(burst, look);
  return true;
}

// Reads length, colour, kind and position from the view right away, since SpawnBursts works later
// and the view may no longer describe this block by then.
void EffectController::ShowClearBlockEff(BlockView* item, bool /*showScoreEff*/) {
  if (!item || !IsAlive(item->GetGameObject())) return;
  LoadResAsync_scoreEffPool();
  const int n = item->GetLength();
  const int c = item->GetColor();
  const int special = item->GetSpecial();
  // This local position is later used unchanged as a local position under effGroup, so the bursts
  // line up only while the block's parent and the effect layer share origin and scale.
  const Vec3 p = item->GetGameObject()->LocalPosition();
  // Counted before the length and colour checks, so a cleared stone enters the tally even when its
  // effect is skipped.
  if (special == Blocks::SpecialStone && Constant::GameStatusData) Constant::GameStatusData->StoneCountClear += 1;
  if (n < 1 || n > 4) {
    Engine::Log::Warn("EffectController.ShowClearBlockEff: block length {} out of range; effect skipped", n);
    return;
  }
  const BurstLook look = BurstLookFor(c, special);
  if (!look.valid) return;
  SpawnBursts(n, p, look, 5.0f);
}

// Reuses the clear bursts with ice pictures, and for 1 s instead of 5 s. V3 also stops the block
// and snaps it to its cell first; V2 takes the block where it is.
void EffectController::ShowClearIceEff(BlockView* item) {
  if (!item || !IsAlive(item->GetGameObject())) return;
  // Only the two variants with ice art break it visibly.
  if (!Constant::IsVariant(LayoutVariant::V3) && !Constant::IsVariant(LayoutVariant::V2)) return;
  const int n = item->GetLength();
  if (n < 1 || n > 4) {
    Engine::Log::Warn("EffectController.ShowClearIceEff: block length {} out of range; effect skipped", n);
    return;
  }
  GameObject* go = item->GetGameObject();
  BurstLook look;
  if (Constant::IsVariant(LayoutVariant::V3)) {
    // A tween still running would move the block on after it is placed. So it is stopped first,
    // and the position then comes from the board index instead of from wherever the movement had
    // got to.
    Tween::Kill(go);
    const Models::Vec3 cell = Blocks::GetLocalPosByPosIndex(item->GetPosIndex());
    go->SetLocalPosition({cell.x, cell.y, cell.z});
    go->SetLocalScale({1.0f, 1.0f, 0.0f});
    // The picture list is not in the order of the emitters: entry 0 is the flash (boom), 1 goes to
    // k, 2 to k2 and 3 to xx.
    look.xx = SpriteAt(_clearIceEffSpriteFrames, 3, "ice burst");
    look.k = SpriteAt(_clearIceEffSpriteFrames, 1, "ice burst");
    look.k2 = SpriteAt(_clearIceEffSpriteFrames, 2, "ice burst");
    look.boom = SpriteAt(_clearIceEffSpriteFrames, 0, "ice burst");
    // All four are required. A null sprite would leave a pooled emitter with the texture of an
    // earlier block, so one missing picture drops the whole burst.
    if (!look.xx || !look.k || !look.k2 || !look.boom) return;
  } else {
    look.eff1 = clearBlockEffIceBig;
    look.eff2 = clearBlockEffIceLittle;
    look.color = _clearBlockEffColors[0];
  }
  // Read only now because the V3 branch may just have moved the block to its cell.
  const Vec3 p = go->LocalPosition();
  SpawnBursts(n, p, look, 1.0f);
}

// ---- combo and score banners ----

void EffectController::ShowComboEff(int comboNum) {
  // Pool, range and pictures are checked before anything is scheduled, so a banner that cannot be
  // shown does not vibrate either. The pool is asked for again when the half second is over.
  LoadResAsync_comboEffPool();
  if (!Ready(_comboEffPool, "the combo banner")) return;
  // Two digit pictures are all the banner has.
  if (comboNum < 0 || comboNum > 99) {
    Engine::Log::Warn("EffectController.ShowComboEff: combo {} has no digit layout; banner skipped", comboNum);
    return;
  }
  // V3 has digits of its own, V1 and V2 share a set, and the remaining variants use the default
  // one.
  const Sprites& digits = Constant::IsVariant(LayoutVariant::V3)                     ? comboEffFrame3
                          : Constant::IsVariant(LayoutVariant::V1, LayoutVariant::V2) ? comboEffFrame1
                                                                                      : comboEffFrame;
  const bool twoDigits = comboNum > 9;
  // Splits the number over two pictures: combo 7 gives first = 7 and no second, combo 42 gives
  // first = 4 and second = 2. A missing picture stops the banner, so half a number is not shown.
  const Engine::SpritePtr first = SpriteAt(digits, twoDigits ? comboNum / 10 : comboNum, "combo digit");
  const Engine::SpritePtr second = twoDigits ? SpriteAt(digits, comboNum % 10, "combo digit") : nullptr;
  if (!first || (twoDigits && !second)) return;
  // Happens at once, ahead of the banner, and only from combo 2 on.
  if (Constant::VibratorSwitch && comboNum > 1) Other::Tools::DoVibrator(Constant::VibratorTime, Constant::VibratorAmplitude);
  // The sprites are captured by value, so this banner still shows its own number if another combo
  // arrives within the half second.
  Later([this, comboNum, twoDigits, first, second] {
    Other::ObjectPool* pool = Ready(_comboEffPool, "the combo banner");
    GameObject* group = effGroup.Get();
    if (!pool || !group) return;
    GameObject* banner = pool->Get();
    if (!banner) return;
    banner->SetParent(group, false);
    banner->SetLocalScale({1.0f, 1.0f, 0.0f});
    const float x = Constant::IsVariant(LayoutVariant::V3) ? 5.0f : 0.0f;
    banner->SetLocalPosition(Vec3{x, 100.0f, 0.0f});
    ResetGroup(banner, 1.0f);
    if (Engine::Image* num1 = ImageOf(banner, "text/num1")) num1->SetSprite(first);
    // With one digit this sets a null sprite, which is not seen because num2 is switched off right
    // after. Both digits are set on every showing, so none is left over from the banner's last
    // use.
    if (Engine::Image* num2 = ImageOf(banner, "text/num2")) num2->SetSprite(second);
    ShowChild(banner, "text/num2", twoDigits);
    // A second digit needs a wider backing, 640 instead of 580, moved 25 to the right. The
    // one-digit layout is written out too, because a pooled banner keeps whatever its last showing
    // left.
    if (GameObject* bg = banner->FindChild("text/bg")) {
      bg->SetLocalPosition(twoDigits ? Vec3{25.0f, 0.0f, 0.0f} : Vec3{});
      bg->SetSize(twoDigits ? Engine::Vec2{640.0f, 200.0f} : Engine::Vec2{580.0f, 200.0f});
    }
    if (Constant::IsVariant(LayoutVariant::V3)) {
      // Combos of 10 and more have one fixed sound; smaller ones draw one of four.
      if (twoDigits) {
        Manager::ManagerAudio::PlaySound("effectPerfect", 0.0f);
      } else {
        static constexpr const char* Praise[] = {"effectGreat", "effectAmazing", "effectExcellent", "effectGood"};
        // Its own generator: the praise must not move the rules' shared random sequence.
        std::minstd_rand random(_praiseSeed++);
        // Both ends of the range are included, so 0 to 3 covers the four names. If a name is added
        // to Praise, the 3 has to grow with it.
        Manager::ManagerAudio::PlaySound(Praise[std::uniform_int_distribution<int>(0, 3)(random)], 0.0f);
      }
    }
    // The banner pops in, holds and fades; it goes back to its pool after 1.5 s.
    banner->SetLocalScale({0.4f, 0.4f, 0.0f});
    Tween::Scale(banner, Vec3{1.0f, 1.0f, 0.0f}, 0.3f)->SetEase(Engine::Ease::OutBack);
    // The fade runs from 1.1 s to 1.4 s and is over before the banner returns to the pool at 1.5
    // s. Keep that order when changing times, or the fade would go on into the banner's next
    // showing.
    if (auto* cg = banner->GetComponent<Engine::CanvasGroup>()) Tween::Fade(cg, 0.0f, 0.3f)->SetDelay(1.1f);
    (void)comboNum;
    PutLater(pool, banner, 1.5f);
  }, 0.5f);
}

// Shows the points of a move and, if ice was broken, a sign and the factor 2^iceBlockNum behind
// them. The row of digits is built anew for each showing, since its length changes with the
// number.
void EffectController::ShowScoreEff(int score, int iceBlockNum) {
  LoadResAsync_scoreEffPool();
  if (Constant::IsVariant(LayoutVariant::V2) && iceBlockNum > 0) {
    Ready(_scoreIceEffPool, "the ice score banner");
    return;
  }
  if (!Ready(_scoreEffPool, "the score banner")) return;
  // A minus sign has no picture: '-' - '0' is -3, which the cast to size_t below would turn into a
  // huge index.
  if (score < 0 || iceBlockNum < 0) {
    Engine::Log::Warn("EffectController.ShowScoreEff: score {} with {} ice blocks not shown", score, iceBlockNum);
    return;
  }
  // Entries 0 to 9 are the digits and entry 10 is the sign before the multiplier. The delayed part
  // indexes the list without a check, so the list must still hold all 11 when the 0.3 s are over.
  if (scoreEffSpriteFrames.size() < 11) {
    Engine::Log::Warn("EffectController.ShowScoreEff: {} digit pictures, 11 needed; banner skipped",
                      scoreEffSpriteFrames.size());
    return;
  }
  Later([this, score, iceBlockNum] {
    Other::ObjectPool* pool = Ready(_scoreEffPool, "the score banner");
    GameObject* group = effGroup.Get();
    if (!pool || !group) return;
    GameObject* banner = pool->Get();
    if (!banner) return;
    banner->SetParent(group, false);
    banner->SetLocalScale({0.8f, 0.8f, 0.0f});
    banner->SetLocalPosition({});
    ResetGroup(banner, 1.0f);
    GameObject* text = banner->FindChild("text");
    GameObject* numGroup = banner->FindChild("text/numGroup");
    if (!text || !numGroup) {
      // Returned by hand, because the PutLater at the end, which normally gives the banner back,
      // is not reached on this path.
      pool->Put(banner);
      return;
    }
    // Removes the digits of the banner's last showing; without this they would pile up under the
    // new ones.
    numGroup->DestroyChildren();
    // Digits are laid out closer than their pictures are wide: the glyphs sit inside a
    // transparent margin, and at full width the number reads as spaced-out letters.
    struct Piece {
      // A null sprite still takes up its step in the row but is drawn with alpha 0. The gaps on
      // both sides of the sign are made this way.
      Engine::SpritePtr sprite;
      float width, height;
      // How far the next piece moves on, apart from the drawn width: a digit is 94 wide but
      // advances 70, so neighbours overlap by 24.
      float step;
    };
    constexpr float DigitStep = 70.0f;
    std::vector<Piece> pieces;
    const std::string s = std::to_string(score);
    for (char ch : s) pieces.push_back({scoreEffSpriteFrames[static_cast<std::size_t>(ch - '0')], 94.0f, 110.0f, DigitStep});
    // The backing is measured with the full picture width, not the step, and so leaves room at the
    // sides: a three-digit score gives 100 + 94 * 3 = 382, while its row of digits is just 210
    // wide.
    float textWidth = 100.0f + 94.0f * static_cast<float>(s.size());
    if (iceBlockNum > 0) {
      // Score 120 with 3 ice blocks becomes the pieces 1, 2, 0, gap, sign, gap, 8. Backing width
      // is then 100 + 94 * 4 + 40 = 516, the 40 being the two gaps of 20.
      const std::string m = std::to_string(Multiplier(iceBlockNum));
      const Engine::SpritePtr& sign = scoreEffSpriteFrames[10];
      // If entry 10 holds no picture, a size of 64 by 80 keeps the space open, so score and factor
      // do not run together.
      const float signWidth = sign ? static_cast<float>(sign->Width()) : 64.0f;
      pieces.push_back({nullptr, 20.0f, 100.0f, 20.0f});
      pieces.push_back({sign, signWidth, sign ? static_cast<float>(sign->Height()) : 80.0f, signWidth});
      pieces.push_back({nullptr, 20.0f, 100.0f, 20.0f});
      for (char ch : m) {
        pieces.push_back({scoreEffSpriteFrames[static_cast<std::size_t>(ch - '0')], 94.0f, 110.0f, DigitStep});
      }
      textWidth = 100.0f + 94.0f * static_cast<float>(m.size() + s.size()) + 40.0f;
    }
    float rowWidth = 0.0f;
    for (const Piece& piece : pieces) rowWidth += piece.step;
    text->SetSize({textWidth, 240.0f});
    numGroup->SetSize({rowWidth, 240.0f});
    if (GameObject* light = text->FindChild("light")) light->SetSize({textWidth + 80.0f, 240.0f});
    // The row is centred on 0, and each piece sits in the middle of its step. For score 120 alone
    // the row is 210 wide, x starts at -105, and the digits land at -70, 0 and 70.
    float x = -rowWidth / 2.0f;
    for (const Piece& piece : pieces) {
      GameObject* digit = GameObject::Create("num(Clone)", numGroup);
      digit->SetSize({piece.width, piece.height});
      digit->SetLocalPosition({x + piece.step / 2.0f, 0.0f, 0.0f});
      auto* image = digit->AddComponent<Engine::Image>();
      image->SetRaycastTarget(false);
      image->SetSprite(piece.sprite);
      if (!piece.sprite) image->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
      x += piece.step;
    }
    ShowChild(text, "num", false);
    // The score of the move rises from the board and fades out.
    banner->SetLocalPosition({0.0f, -40.0f, 0.0f});
    Tween::LocalMoveY(banner, 120.0f, 1.5f)->SetEase(Engine::Ease::OutSine);
    // Starts at 1.0 s and takes 0.5 s, so it ends together with the rise and the return to the
    // pool at 1.5 s. Change these times together.
    if (auto* cg = banner->GetComponent<Engine::CanvasGroup>()) Tween::Fade(cg, 0.0f, 0.5f)->SetDelay(1.0f);
    PutLater(pool, banner, 1.5f);
  }, 0.3f);
}

// ---- clear hint ----

void EffectController::ShowClearTip(BlockView* item, const Models::MoveData& tipData) {
  // Shows a suggested move with three parts: an arrow on the block, a ghost where the block would
  // end up, and a nudge of the block in that direction. One arrow and one ghost are reused for
  // each hint.
  if (!item || !IsAlive(item->GetGameObject())) return;
  GameObject* block = item->GetGameObject();
  // The move in cells, with its sign as the direction: -2 mirrors the arrow, puts the ghost two
  // cells to the left and nudges the block to the left.
  const int d = tipData[0];
  GameObject* arrow = _clearTipEff.Get();
  if (!arrow) {
    arrow = Copy(clearTipEff, block);
    if (!arrow) return;
    _clearTipEff = arrow;
  } else {
    // The arrow may still hang on the effect layer or on the block of an earlier hint, so it is
    // moved under this one.
    arrow->SetParent(block, false);
  }
  arrow->SetActive(true);
  arrow->SetLocalScale(d < 1 ? Vec3{-1.0f, 1.0f, 0.0f} : Vec3{1.0f, 1.0f, 0.0f});
  // The arrow is a child of the block, so the block's own position is taken off to get a centre
  // relative to it.
  const Vec3 centre = BlockCentre(item) - block->LocalPosition();
  arrow->SetLocalPosition({centre.x, centre.y, 0.0f});
  if (Engine::Image* image = arrow->GetComponent<Engine::Image>()) {
    // Special blocks share arrow picture 0; the others use the entry of their colour.
    const int k = item->IsSpecial() ? 0 : item->GetColor();
    if (Engine::SpritePtr s = SpriteAt(clearTipEffFrame, k, "hint arrow")) image->SetSprite(s);
  }
  const Vec3 p = block->LocalPosition();
  const Engine::Vec2 size = block->Size();
  if (GameObject* ghost = clearTipEff2.Get()) {
    ghost->SetActive(true);
    ghost->SetLocalScale({1.0f, 1.0f, 0.0f});
    ghost->SetSize(size);
    ghost->SetPivot({0.5f, 0.5f});
    // The pivot is in the middle, so half the size is added to the block's corner. With p.x = 0, a
    // block 200 wide, cells of 100 and d = 2, the ghost's centre is at 100 + 200 = 300.
    ghost->SetLocalPosition({size.x / 2.0f + p.x + static_cast<float>(d) * CellWidth(), size.y / 2.0f + p.y, p.z});
    ColourMark::Show(ghost->FindChild(ColourMark::ChildName), item->GetColor(), item->GetSpecial());
  }
  // Remembered so that HideClearTip can put this block back in its column and RefreshClearTipMark
  // can read its colour.
  _clearTipItem = block;
  // The wiggle below repeats without end, so the one from an earlier hint has to be stopped before
  // a new one takes the same id.
  Tween::Kill("clearTipEff");
  const float x0 = p.x;
  const float g = d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f);
  auto wiggle = Tween::Sequence();
  // Each of the six moves takes 0.05 s of delay and 0.2 s of travel, so three nudges last 1.5 s; a
  // rest of 1.5 s follows before the loop starts again.
  for (int i = 0; i < 3; ++i) {
    wiggle->Append(Tween::LocalMoveX(block, x0 + 20.0f * g, 0.2f)->SetDelay(0.05f));
    wiggle->Append(Tween::LocalMoveX(block, x0, 0.2f)->SetDelay(0.05f));
  }
  wiggle->AppendInterval(1.5f);
  wiggle->SetLoops(-1)->SetId("clearTipEff")->SetUpdate(true)->SetTarget(block->InstanceId());
}

void EffectController::HideClearTip() {
  if (!IsShowingClearTip()) return;
  // Stopped before the block is put back, as a running wiggle would move it away again.
  Tween::Kill("clearTipEff");
  if (GameObject* block = _clearTipItem.Get()) {
    if (auto* item = block->GetComponent<BlockView>()) {
      const Vec3 p = block->LocalPosition();
      // The wiggle can be cut off anywhere within its 20 units, so x is worked out from the column
      // of the block's board index instead of trusting where it stands. The height is kept.
      block->SetLocalPosition({static_cast<float>(Constant::BlockGroupEdgeLeft) +
                                   static_cast<float>(Blocks::GetLieByPos(item->GetPosIndex())) * CellWidth(),
                               p.y, 0.0f});
    }
  }
  _clearTipItem = nullptr;
  if (GameObject* arrow = _clearTipEff.Get()) {
    arrow->SetActive(false);
    // Taken off the block so that the shared arrow does not share the fate of a block that may be
    // cleared next.
    arrow->SetParent(effGroup.Get(), false);
  }
  if (GameObject* ghost = clearTipEff2.Get()) ghost->SetActive(false);
}

// Redraws the mark on a visible ghost from the block's present colour and kind, for when these
// change during a hint. The wiggle and the arrow are not restarted.
void EffectController::RefreshClearTipMark() {
  GameObject* ghost = clearTipEff2.Get();
  GameObject* block = _clearTipItem.Get();
  if (!ghost || !ghost->ActiveSelf() || !block) return;
  if (const auto* item = block->GetComponent<BlockView>()) {
    ColourMark::Show(ghost->FindChild(ColourMark::ChildName), item->GetColor(), item->GetSpecial());
  }
}

// Either part counts, since ShowClearTip also works without a ghost. HideClearTip returns early
// when this is false, so it must be true while anything is left to hide.
bool EffectController::IsShowingClearTip() const {
  const GameObject* arrow = _clearTipEff.Get();
  const GameObject* ghost = clearTipEff2.Get();
  return (arrow && arrow->ActiveSelf()) || (ghost && ghost->ActiveSelf());
}

// ---- wind, danger frame, shakes ----

void EffectController::ShowWindEff() {
  // The pool is made at the first gust. If MaterPool gives nothing, the call ends without keeping
  // anything, and the next call tries again.
  if (!_windEffPool) {
    MaterPool* mp = MaterPool::Get("EffectController.ShowWindEff");
    if (!mp) return;
    _windEffPool = MakePool(mp->WindEff, 1);
  }
  Other::ObjectPool* pool = Ready(_windEffPool, "the wind");
  GameObject* group = effGroup.Get();
  if (!pool || !group) return;
  GameObject* wind = pool->Get();
  if (!wind) return;
  wind->SetParent(group, false);
  wind->SetLocalScale({1.0f, 1.0f, 0.0f});
  wind->SetLocalPosition({-240.0f, -200.0f, 0.0f});
  Manager::ManagerAudio::PlaySound("wind", 0.0f);
  if (Engine::Image* image = wind->GetComponent<Engine::Image>()) {
    // Fades in for 0.3 s, holds for 0.8 s and fades out for 0.6 s, which adds up to the 1.7 s of
    // the drift below. The return to the pool at 3 s leaves both time to finish.
    image->SetAlpha(0.0f);
    auto seq = Tween::Sequence();
    seq->Append(Tween::Fade(image, 0.9f, 0.3f));
    seq->AppendInterval(0.8f);
    seq->Append(Tween::Fade(image, 0.0f, 0.6f));
  }
  Tween::LocalMove(wind, Vec3{240.0f, -120.0f, 0.0f}, 1.7f)->SetEase(Engine::Ease::OutSine);
  PutLater(pool, wind, 3.0f);
}

// A call while the frame is up does nothing, so the pulse is not restarted. The frame is built on
// first use and afterwards only shown and hidden.
void EffectController::ShowDeadWarning() {
  if (Blocks::IsTesting() || IsShowingDeadWarning()) return;
  GameObject* frame = _deadWarningEff.Get();
  if (!frame) {
    GameObject* group = effGroup.Get();
    if (!group) return;
    if (Constant::IsVariant(LayoutVariant::V3)) {
      MaterPool* mp = MaterPool::Get("EffectController.ShowDeadWarning");
      if (!mp) return;
      frame = Copy(mp->DeadWarning, group);
    } else {
      frame = Copy(deadWarningEff, group);
    }
    if (!frame) return;
    // Around the cells, not over the outer columns of blocks (the rim is in the margin).
    const float margin = 2.0f * DeadWarningMargin;
    frame->SetSize({8.0f * CellWidth() + margin, 10.0f * CellHeight() + margin});
    frame->SetLocalScale({1.0f, 1.0f, 0.0f});
    // Sliced, with nothing in its middle: the pulse redraws the rim, not the board inside.
    if (auto* picture = frame->GetComponent<Engine::Image>()) {
      picture->SetType(Engine::ImageType::Sliced);
      picture->SetSliceBorder({DeadWarningSlice, DeadWarningSlice, DeadWarningSlice, DeadWarningSlice});
    }
    // The frame is drawn to fit the board, which is centred on the effect layer.
    frame->SetLocalPosition({});
    _deadWarningEff = frame;
  }
  frame->SetActive(true);
  Engine::Image* image = frame->GetComponent<Engine::Image>();
  if (!image) return;
  // Runs in two stages: one fade up to 1, then an endless swing between 1 and 0.5 started from the
  // completion callback. Both carry the same id, so a single Kill in RemoveDeadWarning ends
  // whichever is running.
  image->SetAlpha(0.0f);
  Engine::Ref<Engine::Image> ref = image;
  Tween::Fade(image, 1.0f, 1.0f)->SetId("deadWarning")->SetUpdate(true)->OnComplete([ref] {
    if (Engine::Image* img = ref.Get()) {
      Tween::Fade(img, 0.5f, 1.0f)->SetLoops(-1, Engine::LoopType::Yoyo)->SetId("deadWarning")->SetUpdate(true);
    }
  });
}

void EffectController::RemoveDeadWarning() {
  if (!IsShowingDeadWarning()) return;
  Tween::Kill("deadWarning");
  // The reference can be used without a test here because IsShowingDeadWarning has just found the
  // frame alive and active.
  _deadWarningEff->SetActive(false);
}

bool EffectController::IsShowingDeadWarning() const {
  const GameObject* frame = _deadWarningEff.Get();
  return frame && frame->ActiveSelf();
}

// Rocks the controller's object with everything under it. The outer steps turn by 1 in 1/60 s and
// the middle ones by 2 in 1/30 s, so the speed stays even; after 0.1 s the rotation is back at 0.
void EffectController::ShowShakeEff() {
  GameObject* self = GetGameObject();
  auto seq = Tween::Sequence();
  seq->Append(Tween::LocalRotate(self, -1.0f, 1.0f / 60.0f));
  seq->Append(Tween::LocalRotate(self, 1.0f, 1.0f / 30.0f));
  seq->Append(Tween::LocalRotate(self, -1.0f, 1.0f / 30.0f));
  seq->Append(Tween::LocalRotate(self, 0.0f, 1.0f / 60.0f));
  seq->SetUpdate(true);
}

void EffectController::ShowBlockShakeEff(BlockView* item) {
  if (!item || !IsAlive(item->GetGameObject())) return;
  const std::string id = "itemShake" + std::to_string(item->GetPosIndex());
  // A second shake on the same cell is refused while one runs: it would read a displaced x0 as the
  // resting place and leave the block beside its cell.
  if (Tween::IsTweening(id)) return;
  GameObject* block = item->GetGameObject();
  block->SetAsLastSibling();
  const float x0 = block->LocalPosition().x;
  auto seq = Tween::Sequence();
  // The offsets count from x0, not from the step before: the block goes to -5, +10, -10, +10, -10
  // and back to x0, six steps of 0.04 s.
  for (float dx : {-5.0f, 10.0f, -10.0f, 10.0f, -10.0f, 0.0f}) seq->Append(Tween::LocalMoveX(block, x0 + dx, 0.04f));
  seq->SetId(id)->SetUpdate(true)->SetTarget(block->InstanceId());
}

// Jitters an object by a random offset between -10 and 10 on both axes, out and back in 0.2 s,
// then calls itself for the next round. The chain ends when the object is gone or inactive at the
// start of a round.
void EffectController::ShowBlockItemShakeEff(GameObject* gObj) {
  if (!IsAlive(gObj) || !gObj->ActiveInHierarchy()) return;
  const Vec3 home = gObj->LocalPosition();
  const float a = static_cast<float>(Other::Tools::GetNumFromRange(-10, 10));
  const float b = static_cast<float>(Other::Tools::GetNumFromRange(-10, 10));
  // Object and controller may both be destroyed before the round ends, so the callback holds
  // references that it checks. A lost object arrives as null and is stopped by the test at the
  // top.
  Engine::Ref<GameObject> ref = gObj;
  Engine::Ref<EffectController> self = this;
  auto seq = Tween::Sequence();
  seq->Append(Tween::LocalMove(gObj, home + Vec3{a, b, 0.0f}, 0.1f)->SetEase(Engine::Ease::Linear));
  seq->Append(Tween::LocalMove(gObj, home, 0.1f)->SetEase(Engine::Ease::Linear));
  seq->SetTarget(gObj->InstanceId());
  seq->OnComplete([ref, self] {
    if (EffectController* c = self.Get()) c->ShowBlockItemShakeEff(ref.Get());
  });
}

// ---- grey covers ----

void EffectController::ShowBlockItemGrayEff(BlockView* item) {
  // Lays a grey picture over the block and fades it in. V3 has one picture for each block length,
  // with length 1 at entry 0; the other variants draw the block's own sprite with the grey
  // material.
  if (!item || !IsAlive(item->GetGameObject())) return;
  if (!_blockItemGrayEffPool) _blockItemGrayEffPool = MakePool(blockItemGrayEff, 20);
  Other::ObjectPool* pool = Ready(_blockItemGrayEffPool, "the grey cover");
  if (!pool) return;
  const bool v3 = Constant::IsVariant(LayoutVariant::V3);
  Engine::SpritePtr sprite = v3 ? SpriteAt(specialEffStoneSpriteFrames, item->GetLength() - 1, "grey cover")
                                : item->GetSprite();
  if (v3 && !sprite) return;
  GameObject* cover = pool->Get();
  if (!cover) return;
  PlaceOnImg(cover, item);
  if (Engine::Image* image = cover->GetComponent<Engine::Image>()) {
    image->SetSprite(sprite);
    if (!v3) image->SetMaterial(Engine::Material::Grey());
    image->SetAlpha(0.0f);
    Tween::Fade(image, 1.0f, 0.3f);
  }
}

void EffectController::RemoveBlockItemGrayEff(BlockView* item) {
  // The cover is found by its object name, so this text has to match the name of the template with
  // "(Clone)" after it.
  GameObject* cover = FindOn(item, "BlockItemGrayEff(Clone)");
  if (!cover) return;
  // A fade still running would go on changing the cover's alpha after the pool has handed it to
  // another block.
  Tween::Kill(cover);
  if (_blockItemGrayEffPool) {
    _blockItemGrayEffPool->Put(cover);
  } else {
    Engine::Destroy(cover);
  }
}

// ---- guide hand ----

void EffectController::ShowGuideStepEff() {
  const auto step = Models::Player::GetGuideStepData(Models::Player::GetGuideStep());
  if (!step) return;
  GameObject* root = _guideEff.Get();
  if (!root) {
    root = Copy(guideEff, effGroup.Get());
    if (!root) return;
    _guideEff = root;
  }
  root->SetActive(true);
  root->SetAsLastSibling();
  if (auto* guide = root->GetComponent<GuideEff>()) {
    guide->UpdateGuidePos(*step);
  } else {
    Engine::Log::Warn("EffectController.ShowGuideStepEff: template '{}' has no GuideEff; the hand stays still", guideEff);
  }
}

// Hides the hand so that ShowGuideStepEff can use it again, or destroys it. The tween is stopped
// first in both cases, through the id that GuideEff shares.
void EffectController::RemoveGuideStepEff(bool destroy) {
  GameObject* hand = _guideEff.Get();
  if (!hand) return;
  Tween::Kill(GuideEff::TweenId);
  hand->SetActive(false);
  if (destroy) {
    Engine::Destroy(hand);
    _guideEff = nullptr;
  }
}

}  // namespace UI
