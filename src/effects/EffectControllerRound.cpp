// What frames a round: the board's start animation, the level-up and new-best banners, the
// board frame flash and the level-bar flash.
#include <string>

#include "board/Constant.h"
#include "services/ManagerAudio.h"
#include "effects/BgGroupEff.h"
#include "effects/EffectController.h"
#include "effects/MaterPool.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI {

using Engine::GameObject;
using Engine::Tween;
using Engine::Vec3;
using Models::Blocks;
using Models::Constant;
using Models::LayoutVariant;

namespace {

Engine::Image* ImageOf(GameObject* go, const char* path = nullptr) {
  GameObject* target = (go && path) ? go->FindChild(path) : go;
  return target ? target->GetComponent<Engine::Image>() : nullptr;
}

// A banner pops in: from 0.6 of its size and transparent to whole, on its opacity group.
void PopIn(GameObject* banner) {
  banner->SetLocalScale({0.6f, 0.6f, 0.0f});
  // Stops what is left of an earlier showing, such as a fade-out still waiting for its delay,
  // which would otherwise hide the new banner too soon.
  Tween::Kill(banner);
  Tween::Scale(banner, Vec3{1.0f, 1.0f, 0.0f}, 0.35f)->SetEase(Engine::Ease::OutBack);
  if (auto* cg = banner->GetComponent<Engine::CanvasGroup>()) {
    Tween::Kill(cg->GetGameObject());
    cg->SetAlpha(0.0f);
    Tween::Fade(cg, 1.0f, 0.2f);
  }
}

// Has to be called after PopIn, because the Kill in there would remove this waiting fade.
void FadeOut(GameObject* banner, float delay, float duration) {
  if (auto* cg = banner->GetComponent<Engine::CanvasGroup>()) Tween::Fade(cg, 0.0f, duration)->SetDelay(delay);
}

}  // namespace

// ---- start animation ----

void EffectController::ShowStartAnim(Callback act) {
  // These two have no start animation, so the callback runs before this method returns. In the
  // other variants it runs 1.3 s later, from FinishStartAnim.
  if (Constant::IsVariant(LayoutVariant::V1, LayoutVariant::V2)) {
    if (act) act();
    return;
  }
  // Every animation has its own id, callback and tile list, so two rounds started shortly after
  // one another each clear up just their own tiles.
  const int id = _nextStartAnimId++;
  StartAnim anim{id, std::move(act), {}};
  GameObject* top = topUI.Get();
  GameObject* ready = readyGroup.Get();
  if (GameObject* bg = blockGroupBg.Get()) bg->SetActive(false);
  // The resting places are read once: a second round starting while the first animation
  // still moves them must not take a half-way position for home.
  if (!_startRestY && ready) _startRestY = std::pair{top ? top->LocalPosition().y : 0.0f, ready->LocalPosition().y};
  const float topY = _startRestY ? _startRestY->first : 0.0f;
  const float readyY = _startRestY ? _startRestY->second : 0.0f;
  if (ready) {
    Tween::Kill(ready);
    // Placed half a screen below its resting place; the tween near the end brings it back up.
    ready->SetLocalPosition({0.0f, readyY - 0.5f * Constant::ScreenHeight, 0.0f});
  }
  LoadResAsync_boardEffItemPool();
  Other::ObjectPool* pool = Ready(_boardEffItemPool, "the start tiles");
  GameObject* group = effGroup.Get();
  const float a = Constant::IsVariant(LayoutVariant::V3) ? 0.08f : 0.07f;
  const float d = Constant::IsVariant(LayoutVariant::V3) ? 0.7f : 0.15f;
  if (pool && group) {
    for (int r = 0; r < Models::BoardHang; ++r) {
      for (int c = 0; c < Models::BoardLie; ++c) {
        GameObject* tile = pool->Get();
        if (!tile) break;
        tile->SetParent(group, false);
        tile->SetLocalScale({1.0f, 1.0f, 0.0f});
        // The position from the board index is a cell's corner, so the pivot goes to the corner as
        // well.
        tile->SetPivot({0.0f, 0.0f});
        tile->SetSize({static_cast<float>(Constant::BlockWidth), static_cast<float>(Constant::BlockHeight)});
        const Models::Vec3 corner = Blocks::GetLocalPosByPosIndex(r * Models::BoardLie + c);
        tile->SetLocalPosition({corner.x, corner.y, 0.0f});
        const int s = c + r;
        // Two waves run along the diagonals and meet in the middle: s = 0 waits a, s = 7 and s = 8
        // both wait 8a, s = 9 waits 7a and s = 15 waits a again.
        const float delay = s <= 7 ? a * static_cast<float>(s + 1) : (s == 8 ? 8.0f * a : a * static_cast<float>(16 - s));
        if (Engine::Image* image = ImageOf(tile)) {
          Tween::Kill(tile);
          image->SetAlpha(0.0f);
          Tween::Fade(image, 1.0f, d)->SetDelay(delay);
        }
        // Recorded twice: here so that FinishStartAnim can return this round's tiles, and in
        // _boardEffItemArr with those of any other running animation.
        anim.tiles.push_back(tile);
        _boardEffItemArr.push_back(tile);
      }
    }
  }
  if (GameObject* board = boardEff.Get()) board->SetActive(true);
  if (!Constant::IsVariant(LayoutVariant::V3) && top) {
    top->SetLocalPosition({0.0f, topY + 0.25f * Constant::ScreenHeight, 0.0f});
    Tween::LocalMoveY(top, topY, 0.3f);
  }
  if (ready) {
    ready->SetActive(true);
    Tween::LocalMoveY(ready, readyY, 0.15f)->SetDelay(0.3f);
  }
  _startAnims.push_back(std::move(anim));
  // Carries the id and not a pointer to the entry, since entries can move or vanish when other
  // animations start and finish.
  Later([this, id] { FinishStartAnim(id); }, 1.3f);
}

void EffectController::FinishStartAnim(int id) {
  for (auto it = _startAnims.begin(); it != _startAnims.end(); ++it) {
    if (it->id != id) continue;
    // Taken out of the list before the callback runs. The callback may start another round, which
    // adds to _startAnims and could make the iterator invalid.
    StartAnim anim = std::move(*it);
    _startAnims.erase(it);
    if (GameObject* bg = blockGroupBg.Get()) bg->SetActive(true);
    for (const auto& ref : anim.tiles) {
      GameObject* tile = ref.Get();
      // Dropped from the shared list even when the tile is already destroyed, so no dead
      // references collect there.
      std::erase(_boardEffItemArr, ref);
      if (IsAlive(tile) && _boardEffItemPool) {
        Tween::Kill(tile);
        _boardEffItemPool->Put(tile);
      }
    }
    // Comes last, so the callback finds the board background shown again and the tiles back in
    // their pool.
    if (anim.act) anim.act();
    return;
  }
}

// ---- level-up ----

void EffectController::ShowLevelUpEff(int level) {
  // Three parts are decided separately: the level text by layout variant, the banner by
  // LevelUpEffVersion and the board flash by its own switch. Versions "1" and "2" show no banner.
  if (Blocks::IsTesting()) return;
  const std::string& version = Constant::LevelUpEffVersion;
  if (Constant::IsVariant(LayoutVariant::V1)) {
    if (GameObject* text = textLevel.Get()) {
      auto seq = Tween::Sequence();
      seq->Append(Tween::Scale(text, 1.5f, 0.3f));
      // Holds the enlarged text for 1.5 s before it shrinks back.
      seq->Append(Tween::Scale(text, 1.0f, 0.3f)->SetDelay(1.5f));
    }
  } else if (Constant::IsVariant(LayoutVariant::V2)) {
    if (GameObject* text = textLevel.Get()) {
      if (GameObject* light = text->FindChild("light")) {
        light->SetActive(true);
        auto* label = light->GetComponent<Engine::Text>();
        auto* source = text->GetComponent<Engine::Text>();
        // The light is a second text over the level number, so it has to take over the current
        // wording before it flashes.
        if (label && source) label->SetText(source->GetText());
        if (label) {
          Engine::Ref<GameObject> ref = light;
          label->SetAlpha(0.0f);
          auto seq = Tween::Sequence();
          seq->Append(Tween::Fade(label, 1.0f, 0.2f));
          seq->Append(Tween::Fade(label, 0.0f, 0.5f)->SetDelay(0.3f));
          seq->AppendCallback([ref] {
            if (GameObject* l = ref.Get()) l->SetActive(false);
          });
        }
      }
    }
  }
  if (version == "3") {
    if (level < 0 || level > 99) {
      Engine::Log::Warn("EffectController.ShowLevelUpEff: level {} has no digit layout; banner skipped", level);
    } else {
      // Loaded at the first need. A list with fewer than ten pictures counts as not loaded, so the
      // next level-up tries again.
      if (levelUpEffNumFrames.size() < 10) levelUpEffNumFrames = LoadSprites("Images3/Eff/LevelUp/", 0, 9);
      GameObject* banner = _levelUpEff.Get();
      if (!banner) {
        MaterPool* mp = MaterPool::Get("EffectController.ShowLevelUpEff");
        GameObject* group = effGroup.Get();
        banner = (mp && group) ? Copy(mp->LevelUpEff, group) : nullptr;
        if (banner) {
          banner->SetLocalScale({1.0f, 1.0f, 0.0f});
          banner->SetLocalPosition({0.0f, 450.0f, 0.0f});
          banner->SetActive(false);
          _levelUpEff = banner;
        }
      }
      const bool twoDigits = level > 9;
      // Level 27 gives first = 2 and second = 7, level 7 gives first = 7 alone. The child num
      // shows the tens when there are two digits and the single digit otherwise.
      Engine::SpritePtr first = SpriteAt(levelUpEffNumFrames, twoDigits ? level / 10 : level, "level digit");
      Engine::SpritePtr second = twoDigits ? SpriteAt(levelUpEffNumFrames, level % 10, "level digit") : nullptr;
      if (banner && first && (!twoDigits || second)) {
        if (GameObject* num1 = banner->FindChild("eff/num1")) num1->SetActive(twoDigits);
        if (Engine::Image* num = ImageOf(banner, "eff/num")) num->SetSprite(first);
        if (Engine::Image* num1 = ImageOf(banner, "eff/num1")) num1->SetSprite(second);
        if (GameObject* label = banner->FindChild("eff/label")) label->SetActive(false);
        // One digit sits where the pair would be centred.
        if (GameObject* num = banner->FindChild("eff/num")) num->SetLocalPosition({twoDigits ? 215.0f : 250.0f, 0.0f, 0.0f});
        banner->SetActive(true);
        banner->SetAsLastSibling();
        PopIn(banner);
        // Ends at 2.5 + 0.4 = 2.9 s, the moment the timer below switches the banner off. The two
        // have to be changed together.
        FadeOut(banner, 2.5f, 0.4f);
        Later([] { Manager::ManagerAudio::PlaySound("newBest", 0.0f); }, 0.4f);
        Engine::Ref<GameObject> ref = banner;
        Later([ref] {
          if (GameObject* b = ref.Get()) b->SetActive(false);
        }, 2.9f);
      }
    }
  } else if (version != "1" && version != "2") {
    GameObject* banner = _levelUpEff.Get();
    if (!banner) {
      GameObject* group = effGroup.Get();
      banner = group ? Copy(levelUpEffTemplate, group) : nullptr;
      if (banner) {
        banner->SetLocalScale({1.0f, 1.0f, 0.0f});
        banner->SetLocalPosition({0.0f, 450.0f, 0.0f});
        _levelUpEff = banner;
      }
    }
    if (banner) {
      // This banner writes the level as text, so the digit pictures are hidden and the limit of 0
      // to 99 does not apply.
      for (const char* hidden : {"word", "eff/num", "eff/num1"}) {
        if (GameObject* go = banner->FindChild(hidden)) go->SetActive(false);
      }
      if (GameObject* label = banner->FindChild("eff/label")) {
        label->SetActive(true);
        if (auto* text = label->GetComponent<Engine::Text>()) text->SetText(Constant::LevelUpText + std::to_string(level));
      }
      banner->SetActive(true);
      banner->SetAsLastSibling();
      PopIn(banner);
      // Ends at 1.4 + 0.3 = 1.7 s, when the banner is switched off.
      FadeOut(banner, 1.4f, 0.3f);
      Later([] { Manager::ManagerAudio::PlaySound("newBest", 0.0f); }, 0.4f);
      Engine::Ref<GameObject> ref = banner;
      Later([ref] {
        if (GameObject* b = ref.Get()) b->SetActive(false);
      }, 1.7f);
    }
  }
  if (Constant::LevelUpOtherEffSwitch) {
    FlashBoardFrame();
    GameObject* sky = bgGroup.Get();
    // Works from the current level in Blocks, not from the argument, so that value must be up to
    // date before this call.
    if (auto* look = sky ? sky->GetComponent<BgGroupEff>() : nullptr) look->UpdateEffByLevel(Blocks::CurLevel() - 1);
  }
}

void EffectController::FlashBoardFrame() {
  GameObject* frame = _boardFrameEff.Get();
  if (!frame) {
    frame = Copy(boardFrameEff, effGroup.Get());
    if (!frame) return;
    const bool older = Constant::IsVariant(LayoutVariant::V1, LayoutVariant::V2);
    frame->SetLocalScale(older ? Vec3{0.9583333f, 0.94166666f, 0.0f} : Vec3{1.0f, 1.0f, 0.0f});
    frame->SetActive(false);
    _boardFrameEff = frame;
  }
  // An active frame means that a flash is still running. Starting over would let the first flash's
  // timer switch off the second one early.
  if (frame->ActiveSelf()) return;
  frame->SetActive(true);
  frame->SetAsLastSibling();
  frame->SetLocalPosition({});
  if (Engine::Image* image = ImageOf(frame)) {
    image->SetAlpha(0.0f);
    auto seq = Tween::Sequence();
    seq->Append(Tween::Fade(image, 1.0f, 0.2f));
    seq->Append(Tween::Fade(image, 0.0f, 0.3f)->SetDelay(0.7f));
  }
  Engine::Ref<GameObject> ref = frame;
  // The inner child lights up at 0.2 s, and everything goes off 1 s later. That is 1.2 s in all,
  // the same as the image's 0.2 s fade in, 0.7 s hold and 0.3 s fade out.
  Later([this, ref] {
    GameObject* f = ref.Get();
    if (!f) return;
    if (GameObject* flash = f->FindChild("zhashan1")) flash->SetActive(true);
    Later([ref] {
      GameObject* f2 = ref.Get();
      if (!f2) return;
      if (GameObject* flash = f2->FindChild("zhashan1")) flash->SetActive(false);
      f2->SetActive(false);
    }, 1.0f);
  }, 0.2f);
}

// ---- new best and the level bar ----

void EffectController::ShowNewBestEff() {
  if (Blocks::IsTesting() || Constant::IsVariant(LayoutVariant::V1, LayoutVariant::V2)) return;
  GameObject* banner = _newBestEff.Get();
  if (!banner) {
    banner = Copy(newBestEff, effGroup.Get());
    if (!banner) return;
    banner->SetLocalScale({1.0f, 1.0f, 0.0f});
    banner->SetLocalPosition({0.0f, 350.0f, 0.0f});
    _newBestEff = banner;
  }
  banner->SetActive(true);
  banner->SetAsLastSibling();
  PopIn(banner);
  // Ends at 1.8 + 0.4 = 2.2 s, in step with the timer that hides the banner.
  FadeOut(banner, 1.8f, 0.4f);
  Later([] { Manager::ManagerAudio::PlaySound("newBest", 0.0f); }, 0.4f);
  Engine::Ref<GameObject> ref = banner;
  Later([ref] {
    if (GameObject* b = ref.Get()) b->SetActive(false);
  }, 2.2f);
}

void EffectController::ShowClearToLevelEff(int /*hangNum*/) {
  Later([this] {
    GameObject* end = clearToLevelEffEnd.Get();
    // If the flash is already on, the call is dropped, so each showing keeps its full second and
    // has a single timer to end it.
    if (!end || end->ActiveSelf()) return;
    end->SetActive(true);
    Engine::Ref<GameObject> ref = end;
    Later([ref] {
      if (GameObject* e = ref.Get()) e->SetActive(false);
    }, 1.0f);
  }, 0.6f);
}

}  // namespace UI
